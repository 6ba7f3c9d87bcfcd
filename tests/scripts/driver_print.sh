#!/bin/bash
# Printing through the test driver: the pages chosen in the preview printed through the
# CUPS test queue (Tamberlox_PDF) in the order chosen, a range of pages to a PDF file, and a
# printer that cannot take the document. The job's PDF file is found in the cups-pdf Out
# folder by the job number the driver prints, read with pdftotext, and removed.
# Usage: driver_print.sh BUILD_DIR SOURCE_DIR
set -u
source "${BASH_SOURCE[0]%/*}/driver_checks.bash"
WORK=$(mktemp -d)
JOBFILE=""
trap 'rm -rf "$WORK"; [ -n "$JOBFILE" ] && rm -f "$JOBFILE"' EXIT

# The page numbers ("Page N") on each sheet of a PDF file, one sheet a line.
sheets() {
    pdftotext -layout "$1" - | awk 'BEGIN { RS = "\f" } NF { n = split($0, w, /Page /); line = "";
        for (i = 2; i <= n; i++) { split(w[i], d, /[^0-9]/); if (d[1] != "" && index(" " line " ", " " d[1] " ") == 0) line = line (line == "" ? "" : " ") d[1] }
        print line }'
}

lpstat -v "$TEST_QUEUE" 2>/dev/null | grep -q "cups-pdf:" || { echo "FAIL: the CUPS queue $TEST_QUEUE (cups-pdf) is missing"; exit 1; }
OUT=$(queue_out)
[ -d "$OUT" ] || { echo "FAIL: the cups-pdf Out folder '$OUT' does not exist"; exit 1; }

out=$(QT_QPA_PLATFORM=offscreen "$DRIVER" <<SCRIPT
mark-all
preview
preview-key next
preview-key next
preview-key next
preview-key select
preview-key first
preview-key select
preview-key exit
print-chosen queue:$TEST_QUEUE
print $WORK/range.pdf 2 3
print $WORK/missing/listing.pdf
quit
SCRIPT
)
job=$(job_of "$out")
check "one job handed to the queue" "1" "$(printf '%s\n' "$job" | grep -c .)"
error=$(printf '%s\n' "$out" | grep -c 'The listing could not be printed: The folder .*missing does not exist. Nothing was printed.$')
check "the failing printer names its error" "1" "$error"
check "the failing printer is no internal error" 0 "$(printf '%s\n' "$out" | grep -c 'Please write down')"

# The chosen pages, 4 then 1, each on its own sheet.
JOBFILE=$(job_file "$job")
if [ -n "$JOBFILE" ]; then
    check "chosen pages in their order" "4
1" "$(sheets "$JOBFILE")"
    named=$(pdftotext -f 2 -l 2 "$JOBFILE" - | grep -c 'frmJournal.frm')
    check "page 1 names its file" "yes" "$([ "$named" -ge 1 ] && echo yes || echo no)"
else
    failures=$((failures + 1)); echo "FAIL: no PDF file for job $job in $OUT"
fi

check "range 2 to 3" "2
3" "$(sheets "$WORK/range.pdf")"
check "listing text printed" "1" "$(pdftotext "$WORK/range.pdf" - | grep -c -m1 'Sub ')"
check "nothing left of the failed job" "" "$(ls "$WORK/missing" 2>/dev/null)"

# Ranges outside the listing: a plain word each, nothing printed, no file left.
out=$(QT_QPA_PLATFORM=offscreen "$DRIVER" <<SCRIPT
mark-all
print $WORK/zero.pdf 0 2
print $WORK/negative.pdf -5 -1
print $WORK/smallest.pdf -2147483648 2
quit
SCRIPT
)
check "ranges below page 1 are refused in plain words" 3 "$(echo "$out" | grep -c 'Nothing was printed\.$')"
check "no internal error for a range" 0 "$(echo "$out" | grep -c 'Please write down')"
check "the smallest int is named as asked" 1 "$(echo "$out" | grep -c 'there is no page -2147483648\.')"
check "no file for a refused range" "" "$(ls -A "$WORK" | grep -v '^range.pdf$' | grep -v '^missing$')"

# A project without files: marking it offers Print, which lays out an empty listing and
# says so in plain words.
printf '' > "$WORK/Empty.vbp"
out=$(QT_QPA_PLATFORM=offscreen "$DRIVER" <<SCRIPT 2>/dev/null
answer no
open $WORK/Empty.vbp
click 1
print $WORK/empty.pdf
print $WORK/empty.pdf 1 1
quit
SCRIPT
)
check "an empty listing is named twice" 2 "$(echo "$out" | grep -c $'^Tamberlox\tThe listing of the marked items has no pages. Nothing was printed.$')"
check "no page 0 for an empty listing" 0 "$(echo "$out" | grep -c 'no page 0')"
check "no file for an empty listing" "" "$(ls -A "$WORK" | grep empty)"

# A PDF file named like a file of the open project would replace it: refused, the file kept.
mkdir -p "$WORK/own"
cp "${BASH_SOURCE[0]%/*}/../../resources/program/"{Quillet.vbp,Quillet.kov,frmJournal.frm,modLedger.bas,clsEntry.cls,ctlInkGauge.ctl} "$WORK/own/"
before=$(md5sum < "$WORK/own/modLedger.bas")
out=$(QT_QPA_PLATFORM=offscreen "$DRIVER" <<SCRIPT 2>/dev/null
answer no
open $WORK/own/Quillet.vbp
mark-all
print $WORK/own/modLedger.bas 1 1
print $WORK/own/Quillet.kov 1 1
print $WORK/own/Quillet.vbp 1 1
quit
SCRIPT
)
check "printing over the project's files is refused" 3 "$(echo "$out" | grep -c 'would replace a file of the open project\. Choose another name for the PDF file\. Nothing was printed\.$')"
check "the source file is kept" "$before" "$(md5sum < "$WORK/own/modLedger.bas")"
check "the project file is kept" "Type=Exe" "$(head -c 8 "$WORK/own/Quillet.vbp")"

finish
