#!/bin/bash
# A settings file that names faces this machine lacks, one that fontconfig answers with a
# face of its kind ("Georgia", a serif face) and one it answers with a script face ("Comic
# Sans MS"), opened with the sample under the locales of its users, each installed: the
# answer does not follow the locale's language. In each the project opens without a message,
# both faces stay in the settings, and closing writes the same Quillet.kov as under C.UTF-8.
# Usage: driver_face_locales.sh BUILD_DIR SOURCE_DIR
set -u
source "${BASH_SOURCE[0]%/*}/driver_checks.bash"
SRC=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
unset LC_ALL LC_CTYPE LC_NUMERIC LC_MESSAGES LANGUAGE

LOCALES=(C.UTF-8 vi_VN.UTF-8 he_IL.UTF-8 ja_JP.UTF-8)
PROGRAM="$WORK/program"
for locale in "${LOCALES[@]}"; do
    name=${locale%.UTF-8}
    if ! locale -a | grep -qxi "$name\\.utf-\\?8"; then
        failures=$((failures + 1)); echo "FAIL: the locale $locale is not installed (.ci/setup.sh generates it)"
        continue
    fi
    rm -rf "$PROGRAM"
    mkdir -p "$PROGRAM"
    cp "$SRC/resources/program/"{Quillet.vbp,frmJournal.frm,modLedger.bas,clsEntry.cls,ctlInkGauge.ctl} "$PROGRAM/"
    # The code font (record 9) and the comment font (record 10).
    sed -e '9s/^"Arial"/"Georgia"/' -e '10s/^"Arial"/"Comic Sans MS"/' "$SRC/resources/program/Quillet.kov" > "$PROGRAM/Quillet.kov"
    out=$(LANG=$locale "$DRIVER" 2>&1 <<SCRIPT
folder $PROGRAM
messages
open $PROGRAM/Quillet.vbp
messages
quit
SCRIPT
)
    mkdir -p "$WORK/$name"
    printf '%s\n' "$out" | grep -v '^QStandardPaths' > "$WORK/$name/out.txt"
    cp "$PROGRAM/Quillet.kov" "$WORK/$name/"
    check "$locale: no message box" "" "$(cat "$WORK/$name/out.txt")"
    check "$locale: the code font kept" '"Georgia",10,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1' "$(sed -n '9p' "$PROGRAM/Quillet.kov" | tr -d '\r')"
    check "$locale: the comment font kept" '"Comic Sans MS",10,#FALSE#,#FALSE#,#FALSE#,#FALSE#,255' "$(sed -n '10p' "$PROGRAM/Quillet.kov" | tr -d '\r')"
done

for locale in "${LOCALES[@]:1}"; do
    name=${locale%.UTF-8}
    [ -d "$WORK/$name" ] || continue
    for f in out.txt Quillet.kov; do
        if cmp -s "$WORK/C/$f" "$WORK/$name/$f"; then
            passes=$((passes + 1))
        else
            failures=$((failures + 1))
            echo "FAIL: $locale: $f differs from C.UTF-8's"
            diff "$WORK/C/$f" "$WORK/$name/$f" | head -n 8
        fi
    done
done

finish
