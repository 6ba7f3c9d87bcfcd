#!/usr/bin/env bash
# The printing tests need a running cupsd with a cups-pdf queue as the default printer and
# a folder for its files (.ci/test.sh sets them up). Outside CI a machine without them
# passes with a notice; in CI it fails, so that the printing tests never skip there.
BUILD="$1"
problem() {
    if [ -n "${CI:-}" ]; then
        echo "FAIL: $1" >&2
        exit 1
    fi
    echo "notice: $1 (printing through CUPS is not tested here)"
    exit 0
}
lpstat -r 2>/dev/null | grep -q "is running" || problem "cupsd is not running"
queue=$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')
[ -n "$queue" ] || problem "no default printer"
lpstat -v "$queue" 2>/dev/null | grep -q "cups-pdf:" || problem "the default printer $queue is not a cups-pdf queue"
out=$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | head -n 1)
out="${out//\$\{HOME\}/$HOME}"
[ -n "$out" ] || problem "cups-pdf.conf names no Out folder"
[ -d "$out" ] || problem "the cups-pdf Out folder $out does not exist"
command -v pdftotext >/dev/null || problem "pdftotext is missing"
echo "default printer $queue writes PDF files to $out"
