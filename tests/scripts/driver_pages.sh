#!/bin/bash
# The laid-out listing through the test driver: the sample project marked whole is laid
# out as Preview does, and its stored pages read back.
# Usage: driver_pages.sh BUILD_DIR SOURCE_DIR
set -u
source "${BASH_SOURCE[0]%/*}/driver_checks.bash"
export QT_QPA_PLATFORM=offscreen

out=$(printf 'mark-all\npages\npage 1\npage 2\npage 7\n' | "$DRIVER" 2>/dev/null)
check "driver exits cleanly" 0 $?
check "the sample lays out into seven pages" 7 "$(echo "$out" | sed -n 1p)"
page1=$(echo "$out" | sed -n 2p)
check "page 1 starts with the form's first code line" "Option Explicit~~" "${page1:0:17}"
check "page 1 ends with its number" "=1" "${page1: -2}"
check "page 1 has the procedure separators" 1 "$([[ $page1 == *'~~#~~#~~^~~Private Sub Form_Load()~~'* ]] && echo 1)"
page2=$(echo "$out" | sed -n 3p)
check "page 2 starts with its prefix" "~|" "${page2:0:2}"
check "page 2 holds the next file's banner" 1 "$([[ $page2 == *'^~~*~~^~~modLedger.bas ~~#~~^~~*~~^~~'* ]] && echo 1)"
check "the last page ends with its number" "=7" "$(echo "$out" | sed -n 4p | tail -c 3 | tr -d "\n")"

# A page that is not stored is refused.
printf 'page 9\n' | "$DRIVER" > /dev/null 2>&1
check "page beyond the stored pages fails" 1 "$([ $? -ne 0 ] && echo 1 || echo 0)"

finish
