#!/usr/bin/env bash
# Installs what is missing, builds the program into build/ and starts it. The shipped
# files (the sample project Quillet.vbp with its settings, the help file) sit beside the
# executable, so the first start opens the sample project.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD="${TAMBERLOX_BUILD_DIR:-$ROOT/build}"
# shellcheck source=.ci/setup.sh
. "$ROOT/.ci/setup.sh"

tamberlox_install "${TAMBERLOX_BUILD_PACKAGES[@]}" "${TAMBERLOX_FONT_PACKAGES[@]}" cups-client
if [ -f "$BUILD/CMakeCache.txt" ]; then
    # Keep whatever the test command configured; build only the program.
    cmake --build "$BUILD" -j"$(nproc)" --target tamberlox
else
    cmake -S "$ROOT" -B "$BUILD" -G "Unix Makefiles" -DTAMBERLOX_TESTS=OFF
    cmake --build "$BUILD" -j"$(nproc)" --target tamberlox
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display: start Tamberlox from a desktop session (DISPLAY or WAYLAND_DISPLAY set)," >&2
    echo "or run it headless with QT_QPA_PLATFORM=offscreen $BUILD/tamberlox" >&2
    exit 1
fi
exec "$BUILD/tamberlox"
