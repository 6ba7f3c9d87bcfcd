#!/bin/bash
# The program under the locales of its users, each installed as a user has it (LANG set, the
# C library and Qt following it from the start): numbers with a decimal comma (de_DE, ru_RU,
# tr_TR, pt_BR, vi_VN), the Turkish I, right-to-left and East Asian languages. In each, the
# sample opens at the start and again by Open, the left margin is typed in the locale's own
# form (20,5 or 20.5 mm), the listing is printed through the CUPS test queue, the settings
# are saved as the user default, and closing writes the project's Quillet.kov and
# LastOpen.fil. No box tells of an internal error; the printed page, the message boxes and
# the files equal the C locale's byte for byte.
# Usage: driver_locales.sh BUILD_DIR SOURCE_DIR
set -u
source "${BASH_SOURCE[0]%/*}/driver_checks.bash"
SRC=$2
WORK=$(mktemp -d)
JOBFILES=()
trap 'rm -rf "$WORK"; rm -f "${JOBFILES[@]}"' EXIT
# The driver runs under LANG alone; this script's own tools read numbers in the C locale.
unset LC_ALL LC_CTYPE LC_NUMERIC LC_MESSAGES LANGUAGE

LOCALES=(C en_US.UTF-8 de_DE.UTF-8 ru_RU.UTF-8 tr_TR.UTF-8 pt_BR.UTF-8 vi_VN.UTF-8 fa_IR.UTF-8
         ar_EG.UTF-8 ja_JP.UTF-8)

lpstat -v "$TEST_QUEUE" 2>/dev/null | grep -q "cups-pdf:" || { echo "FAIL: the CUPS queue $TEST_QUEUE (cups-pdf) is missing"; exit 1; }
OUT=$(queue_out)
[ -d "$OUT" ] || { echo "FAIL: the cups-pdf Out folder '$OUT' does not exist"; exit 1; }

# Each word of page 1 with its place and size on the sheet, in points. The header and the
# footer, centred, hold the date in the locale's form: of them only the line's height on the
# sheet is kept.
words() {
    pdftotext -bbox -f 1 -l 1 "$1" - |
        sed -n 's/^ *<word xMin="\([^"]*\)" yMin="\([^"]*\)" xMax="\([^"]*\)" yMax="\([^"]*\)">\(.*\)<\/word>/\1 \2 \3 \4 \5/p' |
        LC_ALL=C awk '{ line[NR] = $0; y[NR] = $2 }
             END { for (i = 1; i <= NR; i++)
                       if (y[i] != y[1] && y[i] != y[NR]) print line[i]
                       else if (i == 1 || (y[i] == y[NR] && y[i - 1] != y[NR])) print "line at " y[i] }'
}

# The program folder is the same for every locale, so that LastOpen.fil names the same path.
PROGRAM="$WORK/program"
for locale in "${LOCALES[@]}"; do
    name=${locale%.UTF-8}
    if [ "$locale" != C ] && ! locale -a | grep -qxi "$name\\.utf-\\?8"; then
        failures=$((failures + 1)); echo "FAIL: the locale $locale is not installed (.ci/setup.sh generates it)"
        continue
    fi
    decimal=$(LC_ALL=$locale locale decimal_point)
    rm -rf "$PROGRAM"
    mkdir -p "$PROGRAM"
    cp "$SRC/resources/program/"{Quillet.vbp,Quillet.kov,frmJournal.frm,modLedger.bas,clsEntry.cls,ctlInkGauge.ctl} "$PROGRAM/"
    out=$(LANG=$locale "$DRIVER" 2>&1 <<SCRIPT
folder $PROGRAM
messages
open $PROGRAM/Quillet.vbp
messages
tab 3
control txtMargin_Left
focus optMargin_Units_Mil
focus txtMargin_Left
press End
press Backspace
press Backspace
press Backspace
press Backspace
press Backspace
type 20${decimal}5
control txtMargin_Left
press Tab
control txtMargin_Left
mark-all
print queue:$TEST_QUEUE
key default
focus optSave_As_Default
focus cmdOK
messages
quit
SCRIPT
)
    mkdir -p "$WORK/$name"
    printf '%s\n' "$out" | grep -v '^job ' > "$WORK/$name/out.txt"
    cp "$PROGRAM/Quillet.kov" "$PROGRAM/Default" "$PROGRAM/LastOpen.fil" "$WORK/$name/" 2>/dev/null
    check "$locale: no internal error" 0 "$(printf '%s\n' "$out" | grep -c 'Please write down\|Error [0-9]')"
    check "$locale: 20${decimal}5 typed is 20.5 mm" 'txtMargin_Left text="20.5" enabled=1 focus=1
txtMargin_Left text="20.50" enabled=1 focus=0' "$(printf '%s\n' "$out" | grep '^txtMargin_Left' | sed -n '2,3p')"
    job=$(job_of "$out")
    file=""
    [ -n "$job" ] && file=$(job_file "$job")
    if [ -n "$file" ]; then
        JOBFILES+=("$file")
        words "$file" > "$WORK/$name/paper.txt"
    else
        failures=$((failures + 1)); echo "FAIL: $locale: no PDF file for job '$job' in $OUT"
    fi
done

# The C locale's run: the sample's margins of 0.5 inch (12.70 mm) on A4, the left one typed
# as 20.5 mm.
check "C: the margins shown" 'txtMargin_Left text="12.70" enabled=1 focus=0' "$(grep -m1 '^txtMargin_Left' "$WORK/C/out.txt")"
check "C: the margins saved" '-1,0,-1,0,-1,0,-1,0,0,-1,12.7,12.7,20.5,12.7' "$(sed -n '19p' "$WORK/C/Quillet.kov" | tr -d '\r')"
check "C: the user default saved alike" "$(sed -n '19p' "$WORK/C/Quillet.kov")" "$(sed -n '19p' "$WORK/C/Default")"
check "C: LastOpen.fil names the sample" "\"$PROGRAM/Quillet.vbp\",\"$PROGRAM\"" "$(tr -d '\r' < "$WORK/C/LastOpen.fil")"
# The page's text: its header 12.70 mm (36 pt) below the top of the sheet, the top of its
# letters 1.7 pt lower; its lines 20.5 mm (58.1 pt) from its left edge.
check "C: the header 12.70 mm from the top" "38" "$(LC_ALL=C awk 'NR == 1 { printf "%.0f", $3 }' "$WORK/C/paper.txt")"
check "C: the text 20.5 mm from the left" "58" "$(LC_ALL=C awk 'NR > 1 && (m == "" || $1 < m) { m = $1 } END { printf "%.0f", m }' "$WORK/C/paper.txt")"

for locale in "${LOCALES[@]:1}"; do
    name=${locale%.UTF-8}
    [ -d "$WORK/$name" ] || continue
    for f in out.txt Quillet.kov Default LastOpen.fil paper.txt; do
        if cmp -s "$WORK/C/$f" "$WORK/$name/$f"; then
            passes=$((passes + 1))
        else
            failures=$((failures + 1))
            echo "FAIL: $locale: $f differs from the C locale's"
            diff "$WORK/C/$f" "$WORK/$name/$f" | head -n 8
        fi
    done
done

finish
