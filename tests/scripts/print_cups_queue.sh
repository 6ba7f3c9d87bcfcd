#!/usr/bin/env bash
# The test queue, by name: the cups-pdf queue (Tamberlox_PDF) that the test command makes
# (.ci/test.sh), with a running cupsd and a folder for its files. A file printed to it by
# name comes back as a PDF holding its text. Fails when any of it is missing.
set -uo pipefail
QUEUE="${TAMBERLOX_TEST_QUEUE:-Tamberlox_PDF}"
fail() {
    echo "FAIL: $1 (.ci/test.sh makes the test queue)" >&2
    exit 1
}
# lpstat says it in English under the C locale alone.
LC_ALL=C lpstat -r 2>/dev/null | grep -q "is running" || fail "cupsd is not running"
lpstat -v "$QUEUE" 2>/dev/null | grep -q "cups-pdf:" || fail "no cups-pdf queue $QUEUE"
out=$(sed -n 's/^Out[[:space:]]\+//p' "/etc/cups/cups-pdf-$QUEUE.conf" 2>/dev/null | head -n 1)
out="${out//\$\{HOME\}/$HOME}"
[ -n "$out" ] || fail "/etc/cups/cups-pdf-$QUEUE.conf names no Out folder"
[ -d "$out" ] || fail "the cups-pdf Out folder $out does not exist"
command -v pdftotext >/dev/null || fail "pdftotext is missing"
# The queue has settings of its own: the machine's cups-pdf settings never send files to the
# test folder.
if grep -qF "$out" /etc/cups/cups-pdf.conf 2>/dev/null; then
    echo "FAIL: /etc/cups/cups-pdf.conf names the test queue's folder $out" >&2
    exit 1
fi

marker="TamberloxQueueCheck$$$(date +%s%N)"
job=$(echo "$marker" | lp -d "$QUEUE" -t "$marker" 2>&1) || fail "lp refused the job: $job"
for _ in $(seq 1 180); do
    for f in "$out"/*.pdf; do
        [ -f "$f" ] || continue
        if pdftotext "$f" - 2>/dev/null | grep -q "$marker"; then
            rm -f "$f"
            echo "$QUEUE printed $job into $out"
            exit 0
        fi
    done
    sleep 0.5
done
fail "no PDF with the printed text in $out after 90 seconds ($job)"
