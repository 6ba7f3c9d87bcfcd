#!/bin/bash
# A comparison sign inside right-to-left text of a code line (Arabic, Windows-1256, under
# ar_EG) is drawn mirrored, as the bidirectional algorithm shows a sign it resolves to a
# right-to-left level: `If مرحبا46 > 6 Then` shows a sign that points left, a `>` between
# Latin words one that points right. The same lines print the same way every time: printed
# alone, printed again after Format Source Code in the same session, and printed after a
# formatting run that opened the session, in a code font that is shaped throughout. Each listing is printed through the CUPS test
# queue; the direction of each sign is read from its ink on paper, and the line copies with
# its `>` in MuPDF.
# Usage: driver_mirrored_signs.sh BUILD_DIR SOURCE_DIR
set -u
source "${BASH_SOURCE[0]%/*}/driver_checks.bash"
export QT_QPA_PLATFORM=offscreen
unset LC_ALL LC_CTYPE LC_NUMERIC LC_MESSAGES LANGUAGE
WORK=$(mktemp -d)
JOBFILES=()
trap 'rm -rf "$WORK"; rm -f "${JOBFILES[@]}"' EXIT
PROGRAM="$WORK/program"

lpstat -v "$TEST_QUEUE" 2>/dev/null | grep -q "cups-pdf:" || { echo "FAIL: the CUPS queue $TEST_QUEUE (cups-pdf) is missing"; exit 1; }
OUT=$(queue_out)
[ -d "$OUT" ] || { echo "FAIL: the cups-pdf Out folder '$OUT' does not exist"; exit 1; }
locale -a | grep -qxi 'ar_EG\.utf-\?8' || { echo "FAIL: the locale ar_EG.UTF-8 is not installed (.ci/setup.sh generates it)"; exit 1; }

# "right" when the glyph drawn in a box of page 1 (xMin yMin xMax yMax in points from the
# sheet's top left) has its tip at its right, as ">" has; "left" when at its left: the ink
# across the glyph's middle row against the ink of its top and bottom rows.
pointing() { # pdf, xMin, yMin, xMax, yMax
    local crop w h
    crop=$(mktemp -d)
    w=$(LC_ALL=C awk -v a="$2" -v b="$4" 'BEGIN { printf "%d", (b - a) * 10 + 1 }')
    h=$(LC_ALL=C awk -v a="$3" -v b="$5" 'BEGIN { printf "%d", (b - a) * 10 + 1 }')
    pdftoppm -r 720 -gray -f 1 -l 1 -singlefile -W "$w" -H "$h" \
        -x "$(LC_ALL=C awk -v a="$2" 'BEGIN { printf "%d", a * 10 }')" \
        -y "$(LC_ALL=C awk -v a="$3" 'BEGIN { printf "%d", a * 10 }')" "$1" "$crop/sign"
    tail -c $((w * h)) "$crop/sign.pgm" | od -An -tu1 -v -w1 | LC_ALL=C awk -v w="$w" '
        $1 < 128 { x = (NR - 1) % w; y = int((NR - 1) / w); n[y]++; sum[y] += x
                   if (top == "" || y < top) top = y
                   if (y > bottom) bottom = y }
        END { if (top == "") { print "none"; exit }
              mid = int((top + bottom) / 2)
              while (!n[mid]) mid++
              ends = (sum[top] / n[top] + sum[bottom] / n[bottom]) / 2
              print (sum[mid] / n[mid] > ends ? "right" : "left") }'
    rm -rf "$crop"
}

# The comparison signs of page 1 from top to bottom and left to right, each with where
# its tip points.
signs() {
    pdftotext -bbox -f 1 -l 1 "$1" - |
        sed -n 's/^ *<word xMin="\([^"]*\)" yMin="\([^"]*\)" xMax="\([^"]*\)" yMax="\([^"]*\)">\(&[lg]t;\)<\/word>/\2 \1 \3 \4/p' |
        LC_ALL=C sort -n -k1,1 -k2,2 | while read -r top left right bottom; do
            printf '%s ' "$(pointing "$1" "$left" "$top" "$right" "$bottom")"
        done
}

fresh_project() {
    rm -rf "$PROGRAM"
    mkdir -p "$PROGRAM"
    printf 'Type=Exe\r\nModule=Signs; Signs.bas\r\n' > "$PROGRAM/Signs.vbp"
    printf '%s\r\n' 'Attribute VB_Name = "Signs"' 'Sub Show()' 'If مرحبا46 > 6 Then' 'x = a > b' \
        "' مرحبا > 6 <" 'y = "مر > 3"' 'End If' 'End Sub' | iconv -f UTF-8 -t CP1256 > "$PROGRAM/Signs.bas"
}

# The If line's sign and the quoted one resolve to a right-to-left level: mirrored. The
# sign between Latin words, and the comment's last one after the digits, are left to right.
EXPECTED='left right left left left '

printed() { # name, driver output, nth job of the output
    local name=$1 job file
    job=$(printf '%s\n' "$2" | sed -n 's/^job //p' | sed -n "${3}p")
    file=""
    [ -n "$job" ] && file=$(job_file "$job")
    if [ -z "$file" ]; then
        failures=$((failures + 1)); echo "FAIL: $name: no PDF file for job '$job' in $OUT"
        return
    fi
    JOBFILES+=("$file")
    check "$name: the signs on paper" "$EXPECTED" "$(signs "$file")"
    check "$name: the If line copies as written" 1 "$(mutool draw -F text "$file" 1 2>/dev/null | grep -cF 'If مرحبا46 > 6 Then')"
}

# Printed alone, then formatted and printed again in the same session.
fresh_project
out=$(LANG=ar_EG.UTF-8 "$DRIVER" 2>&1 <<SCRIPT
folder $PROGRAM
open $PROGRAM/Signs.vbp
mark-all
print queue:$TEST_QUEUE
format 4 0 0
print queue:$TEST_QUEUE
messages
quit
SCRIPT
)
check "the If block formatted" "If مرحبا46 > 6 Then|    x = a > b" "$(iconv -f CP1256 -t UTF-8 "$PROGRAM/Signs.bas" | sed -n '3p;4p' | tr -d '\r' | paste -sd'|')"
printed "alone" "$out" 1
printed "after Format Source Code" "$out" 2

# A session that formats first, its code font bold and underlined (a font whose texts are
# all shaped, left-to-right ones too).
fresh_project
sed '9s/.*/"Arial",10,#TRUE#,#FALSE#,#FALSE#,#TRUE#,1\r/' "$2/resources/program/Quillet.kov" > "$PROGRAM/Signs.kov"
out=$(LANG=ar_EG.UTF-8 "$DRIVER" 2>&1 <<SCRIPT
folder $PROGRAM
open $PROGRAM/Signs.vbp
mark-all
format 4 0 0
print queue:$TEST_QUEUE
messages
quit
SCRIPT
)
printed "formatted first" "$out" 1

finish
