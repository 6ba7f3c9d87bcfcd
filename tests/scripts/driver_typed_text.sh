#!/bin/bash
# Text typed and pasted into the window under the installed locales of its users, driven as
# a user does, kept in the settings file on disk and printed through the CUPS test queue:
# - fa_IR (1256): a Persian title and keyword are written as Windows writes them, the
#   Persian yeh as the Arabic yeh 0xED and Persian digits as 0-9, and the box shows what is
#   saved, printed and shown again after a restart; a character no byte of the code page
#   fits is refused, typed or pasted, never saved as "?". ar_EG and tr_TR alike.
# - de_DE: a margin pasted in the locale's notation (20,5) reads as typed, also after a
#   refused key, and prints 20.5 mm from the edge without a message; a pasted word still
#   gets the error report. After a preview has laid the pages out, a margin pasted after a
#   refused key is the one the next print uses, a pasted word's the smallest margin.
# - zh_TW, ko_KR: user-defined characters in a source file keep their bytes through Format
#   Source Code and print as one "�" each, their neighbours whole.
# Usage: driver_typed_text.sh BUILD_DIR SOURCE_DIR
set -u
source "${BASH_SOURCE[0]%/*}/driver_checks.bash"
SRC=$2
WORK=$(mktemp -d)
JOBFILES=()
trap 'rm -rf "$WORK"; rm -f "${JOBFILES[@]}"' EXIT
unset LC_ALL LC_CTYPE LC_NUMERIC LC_MESSAGES LANGUAGE
export QT_QPA_PLATFORM=offscreen
PROGRAM="$WORK/program"

lpstat -v "$TEST_QUEUE" 2>/dev/null | grep -q "cups-pdf:" || { echo "FAIL: the CUPS queue $TEST_QUEUE (cups-pdf) is missing"; exit 1; }
OUT=$(queue_out)
[ -d "$OUT" ] || { echo "FAIL: the cups-pdf Out folder '$OUT' does not exist"; exit 1; }
for locale in fa_IR ar_EG tr_TR de_DE zh_TW ko_KR; do
    locale -a | grep -qxi "$locale\\.utf-\\?8" || { failures=$((failures + 1)); echo "FAIL: the locale $locale.UTF-8 is not installed (.ci/setup.sh generates it)"; }
done

# The PDF file of the driver output's print job, in $file (kept for removal), or a failure.
queue_file() { # name, driver output
    file=$(job_file "$(job_of "$2")")
    if [ -z "$file" ]; then
        failures=$((failures + 1)); echo "FAIL: $1: no PDF file from the queue"
        return 1
    fi
    JOBFILES+=("$file")
}

# One coordinate of each word of page 1, in points: 1 its left edge, 2 its top.
page_one() { # pdf, coordinate
    pdftotext -bbox -f 1 -l 1 "$1" - | sed -n 's/^ *<word xMin="\([^"]*\)" yMin="\([^"]*\)".*/\'"$2"'/p'
}
# Where the listing's lines start on page 1 (its words but the header's first), in whole points.
left_edge() { # pdf
    page_one "$1" 1 | LC_ALL=C awk 'NR > 1 && (m == "" || $1 < m) { m = $1 } END { printf "%.0f", m }'
}
# The error reports of the top margin box's Change handler in a driver output.
top_change_reports() { # driver output
    printf '%s\n' "$1" | grep -c 'Please write down.*Error 13: .*FrmMain.txtMargin_Top_Change'
}
# The sample's saved margins and their choices (units, paper...): line 19 of Quillet.kov.
saved_margins() {
    sed -n '19p' "$PROGRAM/Quillet.kov" | tr -d '\r'
}

fresh_sample() {
    rm -rf "$PROGRAM"
    mkdir -p "$PROGRAM"
    cp "$SRC/resources/program/"{Quillet.vbp,Quillet.kov,frmJournal.frm,modLedger.bas,clsEntry.cls,ctlInkGauge.ctl} "$PROGRAM/"
}

# ---- Persian: typed and pasted title and keyword.
fresh_sample
out=$(LANG=fa_IR.UTF-8 "$DRIVER" 2>&1 <<SCRIPT
folder $PROGRAM
open $PROGRAM/Quillet.vbp
tab 4
focus txtProject_Name
type پروژه ایران ۱۴۰۵
control txtProject_Name
type 中
paste x中
control txtProject_Name
focus chkTitle_Page
tab 2
focus cboKeywords
type مالیات
press Enter
control cboKeywords
mark-all
print queue:$TEST_QUEUE
messages
quit
SCRIPT
)
check "fa_IR: the typed title as the code page holds it" \
    'txtProject_Name text="پروژه ايران 1405" enabled=1 focus=1
txtProject_Name text="پروژه ايران 1405" enabled=1 focus=1' "$(printf '%s\n' "$out" | grep '^txtProject_Name')"
check "fa_IR: the keyword as the code spells it" 'cboKeywords text="" items=ماليات enabled=1 focus=1' \
    "$(printf '%s\n' "$out" | grep '^cboKeywords')"
check "fa_IR: no message" "" "$(printf '%s\n' "$out" | grep -v '^job \|^txtProject_Name\|^cboKeywords\|plugin does not support\|QStandardPaths')"
# The settings file: Windows-1256 bytes, the yeh 0xED, no "?".
expected_title=$(printf '"%s"' 'پروژه ايران 1405' | iconv -f UTF-8 -t CP1256 | od -An -tx1 | tr -d ' \n')
check "fa_IR: the title saved as Windows saves it" "$expected_title" \
    "$(sed -n '18p' "$PROGRAM/Quillet.kov" | cut -d, -f2 | tr -d '\n' | od -An -tx1 | tr -d ' \n')"
check "fa_IR: the keyword saved as Windows saves it" "22e3c7e1edc7ca22" \
    "$(sed -n '14p' "$PROGRAM/Quillet.kov" | cut -d, -f1 | tr -d '\n' | od -An -tx1 | tr -d ' \n')"
check "fa_IR: no ? saved" 0 "$(grep -c '?' "$PROGRAM/Quillet.kov")"
if queue_file "fa_IR" "$out"; then
    title=$(pdftotext -f 1 -l 1 "$file" - | head -n 1)
    check "fa_IR: the title page prints the title" "yes" \
        "$(printf '%s' "$title" | grep -q 'ايران' && printf '%s' "$title" | grep -q '1405' && ! printf '%s' "$title" | grep -q '?' && echo yes || echo "no: $title")"
fi
# After a restart the boxes show what was saved.
out=$(LANG=fa_IR.UTF-8 "$DRIVER" 2>&1 <<SCRIPT
folder $PROGRAM
open $PROGRAM/Quillet.vbp
tab 4
control txtProject_Name
tab 2
control cboKeywords
quit
SCRIPT
)
check "fa_IR: the title and keyword after a restart" 'txtProject_Name text="پروژه ايران 1405" enabled=1 focus=0
cboKeywords text="ماليات" items=ماليات enabled=1 focus=0' "$(printf '%s\n' "$out" | grep '^txtProject_Name\|^cboKeywords')"

# ---- Arabic-Indic digits under ar_EG; the Turkish lira sign, which 1254 has no byte for.
for run in "ar_EG|سنة ٢٠٢٦|سنة 2026" "tr_TR|100 ₺ ğış|100  ğış"; do
    IFS='|' read -r locale typed shown <<< "$run"
    fresh_sample
    out=$(LANG=$locale.UTF-8 "$DRIVER" 2>&1 <<SCRIPT
folder $PROGRAM
open $PROGRAM/Quillet.vbp
tab 4
focus txtClient
type $typed
control txtClient
quit
SCRIPT
)
    check "$locale: the typed client as the code page holds it" "txtClient text=\"$shown\" enabled=1 focus=1" \
        "$(printf '%s\n' "$out" | grep '^txtClient')"
    check "$locale: no ? saved" 0 "$(grep -c '?' "$PROGRAM/Quillet.kov")"
done

# ---- A margin pasted with a decimal comma under de_DE.
fresh_sample
out=$(LANG=de_DE.UTF-8 "$DRIVER" 2>&1 <<SCRIPT
folder $PROGRAM
open $PROGRAM/Quillet.vbp
tab 3
focus optMargin_Units_Mil
focus txtMargin_Left
select-all
paste 20,5
control txtMargin_Left
press Tab
control txtMargin_Left
focus txtMargin_Top
select-all
paste Rand
press Tab
control txtMargin_Top
focus txtMargin_Right
type x
select-all
paste 15,5
control txtMargin_Right
press Tab
control txtMargin_Right
mark-all
print queue:$TEST_QUEUE
messages
quit
SCRIPT
)
check "de_DE: 20,5 pasted is 20.5 mm" 'txtMargin_Left text="20.5" enabled=1 focus=1
txtMargin_Left text="20.50" enabled=1 focus=0' "$(printf '%s\n' "$out" | grep '^txtMargin_Left')"
check "de_DE: 15,5 pasted after a refused key is 15.5 mm" 'txtMargin_Right text="15.5" enabled=1 focus=1
txtMargin_Right text="15.50" enabled=1 focus=0' "$(printf '%s\n' "$out" | grep '^txtMargin_Right')"
check "de_DE: a pasted word gets the error report, once" 1 "$(top_change_reports "$out")"
check "de_DE: no other message" 1 "$(printf '%s\n' "$out" | grep -v '^job \|^txtMargin\|plugin does not support\|QStandardPaths' | grep -c .)"
check "de_DE: the margins saved" '-1,0,-1,0,-1,0,-1,0,0,-1,6.35,12.7,20.5,15.5' "$(saved_margins)"
if queue_file "de_DE" "$out"; then
    # The listing's lines 20.5 mm (58.1 pt) from the left edge of the sheet.
    check "de_DE: the text 20.5 mm from the left" "58" "$(left_edge "$file")"
fi

# ---- Under de_DE, with the pages laid out by a preview: a margin pasted after a refused key
# is the margin the next print uses, and a word pasted after one gets the error report and,
# on leaving, the smallest margin, on paper too.
fresh_sample
out=$(LANG=de_DE.UTF-8 "$DRIVER" 2>&1 <<SCRIPT
folder $PROGRAM
open $PROGRAM/Quillet.vbp
mark-all
preview
preview-key exit
tab 3
focus optMargin_Units_Mil
focus txtMargin_Left
type x
select-all
paste 30,5
press Tab
control txtMargin_Left
focus txtMargin_Top
type x
select-all
paste Rand
press Tab
control txtMargin_Top
print queue:$TEST_QUEUE
messages
quit
SCRIPT
)
check "de_DE, after a preview: the margins shown" 'txtMargin_Left text="30.50" enabled=1 focus=0
txtMargin_Top text="6.35" enabled=1 focus=0' "$(printf '%s\n' "$out" | grep '^txtMargin_')"
check "de_DE, after a preview: the pasted word gets the error report, once" 1 "$(top_change_reports "$out")"
check "de_DE, after a preview: the margins saved" '-1,0,-1,0,-1,0,-1,0,0,-1,6.35,12.7,30.5,12.7' "$(saved_margins)"
if queue_file "de_DE, after a preview" "$out"; then
    # The listing's lines 30.5 mm (86.5 pt) from the left edge of the sheet, the header's
    # letters 6.35 mm (18 pt) below its top and 1.7 pt lower.
    check "de_DE, after a preview: the text 30.5 mm from the left" "86" "$(left_edge "$file")"
    check "de_DE, after a preview: the header 6.35 mm from the top" "20" "$(page_one "$file" 2 | LC_ALL=C awk 'NR == 1 { printf "%.0f", $1 }')"
fi

# ---- User-defined characters (EUDC) under zh_TW (950) and ko_KR (949): Format Source Code
# writes their bytes back, and they print as one "�" with the characters beside them whole.
for run in 'zh_TW|\xa6\xa1\xfa\x64\xa1\x47|[式�：]Y' 'ko_KR|\xc9\xa1\xb0\xa1|[�가]Y'; do
    IFS='|' read -r locale bytes printed <<< "$run"
    rm -rf "$PROGRAM"
    mkdir -p "$PROGRAM"
    printf 'Type=Exe\r\nModule=Eudc; Eudc.bas\r\n' > "$PROGRAM/Eudc.vbp"
    printf "Attribute VB_Name = \"Eudc\"\r\nSub Show()\r\nIf a Then\r\n' X[$bytes]Y\r\nEnd If\r\nEnd Sub\r\n" > "$PROGRAM/Eudc.bas"
    out=$(LANG=$locale.UTF-8 "$DRIVER" 2>&1 <<SCRIPT
folder $PROGRAM
open $PROGRAM/Eudc.vbp
mark-all
format 4 0 0
print queue:$TEST_QUEUE
messages
quit
SCRIPT
)
    check "$locale: the comment's bytes written back, indented" \
        "$(printf "    ' X[$bytes]Y\r" | od -An -tx1 | tr -d ' \n')" "$(sed -n '4p' "$PROGRAM/Eudc.bas" | tr -d '\n' | od -An -tx1 | tr -d ' \n')"
    if queue_file "$locale" "$out"; then
        check "$locale: the user-defined character on paper" 1 "$(pdftotext "$file" - | grep -cxF "' X$printed")"
    fi
done

finish
