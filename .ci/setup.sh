#!/usr/bin/env bash
# Shared steps of run.sh and .ci/test.sh: install what is missing, configure and build.
# Source it; it defines functions only.

tamberlox_install() {
    # Installs the Debian packages given that are not installed yet (needs root).
    local missing=()
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -q </dev/null
    $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
}

# Packages for building and running the program.
TAMBERLOX_BUILD_PACKAGES=(build-essential cmake qt6-base-dev qt6-qpa-plugins libqt6printsupport6
                          libdeflate-dev libicu-dev libfontconfig-dev pkg-config fonts-liberation fontconfig)
# Fonts that draw what the chosen font has no glyph for, for the program and the tests: DejaVu
# (Latin, Greek, Cyrillic, Hebrew and Arabic, whose letters it joins), WenQuanYi Zen Hei
# (Chinese, Japanese and Korean, with TrueType outlines, so that printed text stays text), IPA
# Gothic (the half-width katakana of Japanese code page 932, which WenQuanYi lacks), Garuda
# (Thai) and Amiri (the Urdu letters of code page 1256, HEH GOAL and YEH BARREE, which DejaVu
# lacks, and Arabic in a slanted face).
TAMBERLOX_FONT_PACKAGES=(fonts-dejavu-core fonts-dejavu-extra fonts-wqy-zenhei fonts-ipafont-gothic
                         fonts-tlwg-garuda-ttf fonts-hosny-amiri)
# Packages for the tests: GoogleTest, Google Benchmark, CUPS with a PDF queue, PDF tools,
# ipptool to read job attributes, MuPDF's tools to read PDF text as it does, Qt Test for key and mouse events, an X server without a
# screen for window pictures, faces of other kinds to print in (URW's PostScript-outline
# faces, Noto Mono, which Ghostscript's packages recommend and many desktops have, and
# Droid Sans Fallback, a face of tall lines; the fonts above too), the C library's locales,
# generated below, and Unicode's conformance cases of the bidirectional algorithm.
TAMBERLOX_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev cups cups-client cups-daemon
                         cups-filters printer-driver-cups-pdf ghostscript poppler-utils cups-ipp-utils
                         libqt6test6 xvfb xauth fonts-dejavu-core fonts-dejavu-extra fonts-urw-base35
                         fonts-noto-mono fonts-droid-fallback locales unicode-data mupdf-tools)
# The locales the tests run the program under, each in UTF-8, installed as a user of that
# language has them (numbers with a decimal comma, Turkish letter case, right-to-left and
# East Asian languages).
TAMBERLOX_TEST_LOCALES=(en_US de_DE fr_FR hu_HU pt_BR vi_VN tr_TR ru_RU ar_EG fa_IR he_IL th_TH ja_JP ko_KR
                        zh_CN zh_TW)

tamberlox_locales() {
    # Generates each locale given (LANGUAGE_TERRITORY, in UTF-8) that is not installed yet
    # (needs root); quick when every one is there.
    local installed missing=() l
    installed=$(locale -a 2>/dev/null)
    for l in "$@"; do
        grep -qxi "$l\.utf-\?8" <<<"$installed" || missing+=("$l")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    for l in "${missing[@]}"; do
        echo "Generating the locale $l.UTF-8"
        # localedef exits with 1 for warnings alone: whether the locale is there is checked.
        $sudo localedef -i "$l" -f UTF-8 "$l.UTF-8" || true
        if ! locale -a 2>/dev/null | grep -qxi "$l\.utf-\?8"; then
            echo "The locale $l.UTF-8 could not be generated" >&2
            return 1
        fi
    done
}

tamberlox_pdf_readers() {
    # tamberlox_pdf_readers SOURCE_DIR: installs the PDF engines of the common browsers that
    # the tests read printed text with (pdf.js, Firefox's; PDFium, Chrome's), at the versions
    # tests/pdf_readers/package-lock.json pins, into tests/pdf_readers/node_modules; Node.js
    # and npm first where the machine has none (Debian's).
    local dir="$1/tests/pdf_readers"
    if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
        tamberlox_install nodejs npm
    fi
    # (npm writes node_modules/.package-lock.json after the packages: newer than the pinned
    # list, the install is complete and up to date.)
    if [ "$dir/node_modules/.package-lock.json" -nt "$dir/package-lock.json" ]; then
        return 0
    fi
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
}

tamberlox_build() {
    # tamberlox_build SOURCE_DIR BUILD_DIR [cmake options...]
    local src="$1" build="$2"
    shift 2
    cmake -S "$src" -B "$build" -G "Unix Makefiles" "$@"
    cmake --build "$build" -j"$(nproc)"
}
