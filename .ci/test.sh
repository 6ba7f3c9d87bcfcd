#!/usr/bin/env bash
# Installs what is missing, builds everything into build/, makes a CUPS PDF queue and runs
# every test, which print to that queue by name. Only in CI (CI set) is the queue also made
# the machine's default printer. Works as root on a fresh Debian 12 machine, with no
# standard input.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TAMBERLOX_BUILD_DIR:-$ROOT/build}"
# shellcheck source=setup.sh
. "$ROOT/.ci/setup.sh"

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/tamberlox-runtime-XXXXXX)}"
chmod 700 "$XDG_RUNTIME_DIR"

export TAMBERLOX_TEST_QUEUE="${TAMBERLOX_TEST_QUEUE:-Tamberlox_PDF}"

tamberlox_install "${TAMBERLOX_BUILD_PACKAGES[@]}" "${TAMBERLOX_FONT_PACKAGES[@]}" "${TAMBERLOX_TEST_PACKAGES[@]}"
tamberlox_locales "${TAMBERLOX_TEST_LOCALES[@]}"
tamberlox_pdf_readers "$ROOT"
tamberlox_build "$ROOT" "$BUILD" -DTAMBERLOX_TESTS=ON

# The printing tests print through a real queue: start cupsd unless it runs, add the
# cups-pdf queue (Tamberlox_PDF, or the name in TAMBERLOX_TEST_QUEUE) as a cups-pdf instance
# of its own, and send its PDF files to a folder of the build. The tests name it as their
# destination (LPDEST).
bash "$ROOT/.ci/cups-pdf-queue.sh" "$BUILD/cups-pdf-out" "$TAMBERLOX_TEST_QUEUE"
export LPDEST="$TAMBERLOX_TEST_QUEUE"

# The tests run side by side, as many at once as the machine has cores (TAMBERLOX_TEST_JOBS
# says another number): each keeps its files in temporary folders of its own and finds its
# print jobs in the queue by their numbers (tests/CMakeLists.txt).
ctest --test-dir "$BUILD" --output-on-failure --timeout 600 -j"${TAMBERLOX_TEST_JOBS:-$(nproc)}"
