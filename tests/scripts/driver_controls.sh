#!/bin/bash
# The option tabs and the Format Source Code dialog worked through the test driver as a user
# works them: clicks, typed text, keys, and what the controls then show.
# Usage: driver_controls.sh BUILD_DIR SOURCE_DIR
set -u
source "${BASH_SOURCE[0]%/*}/driver_checks.bash"
export QT_QPA_PLATFORM=offscreen

# 1. Keywords: Enter adds, Tab adds on leaving, a duplicate is refused.
out=$(printf '%s\n' 'tab 2' 'focus cboKeywords' 'type Total' 'press Enter' 'control cboKeywords' \
    'control cmdKeyword_Font' 'type Sum' 'press Tab' 'control cboKeywords' 'focus cboKeywords' \
    'press Delete' 'type Total' 'press Tab' 'control cboKeywords' 'messages' 'quit' | "$DRIVER")
check "driver exits cleanly" 0 $?
check "Enter adds the keyword" 'cboKeywords text="" items=Total enabled=1 focus=1' "$(echo "$out" | sed -n 1p)"
check "Keyword Fonts is enabled" 'cmdKeyword_Font text="Keyword Fonts" enabled=1 focus=0' "$(echo "$out" | sed -n 2p)"
check "Tab adds the keyword" 'cboKeywords text="Sum" items=Total|Sum enabled=1 focus=0' "$(echo "$out" | sed -n 3p)"
check "Delete deletes, a duplicate is refused" 'cboKeywords text="Total" items=Total enabled=1 focus=0' \
    "$(echo "$out" | sed -n 4p)"
check "the duplicate's message" $'Tamberlox\tDuplicate keywords!' "$(echo "$out" | sed -n 5p)"

# 2. Margins: one message for a value over the limit; the box is corrected when left.
out=$(printf '%s\n' 'tab 3' 'focus optMargin_Units_Mil' 'focus txtMargin_Top' 'press End' \
    'press Backspace' 'press Backspace' 'press Backspace' 'press Backspace' 'press Backspace' 'type 99' \
    'control txtMargin_Top' 'press Tab' 'control txtMargin_Top' 'messages' 'quit' | "$DRIVER")
check "the refused margin is emptied" 'txtMargin_Top text="" enabled=1 focus=1' "$(echo "$out" | sed -n 1p)"
check "leaving it gives the smallest margin" 'txtMargin_Top text="6.35" enabled=1 focus=0' "$(echo "$out" | sed -n 2p)"
check "one message" 1 "$(echo "$out" | grep -c 'greater than 50mm')"

# 3. The Format Source Code dialog stays open after key source; its boxes are limited.
out=$(printf '%s\n' 'key source' 'control Frame2' 'focus txtControl_Indent' 'press End' 'press Backspace' \
    'type x9' 'press Tab' 'control txtControl_Indent' 'focus txtFormat_Lines_Before' 'press End' \
    'type 7' 'focus chkBackUp' 'control txtFormat_Lines_Before' 'control chkBackUp' 'press Escape' \
    'control txtBrack_Indent' 'quit' | "$DRIVER")
check "the frame's caption" 'Frame2 text="Control Structures" enabled=1 focus=0' "$(echo "$out" | sed -n 1p)"
check "the indent is limited to 6" 'txtControl_Indent text="6" enabled=1 focus=0' "$(echo "$out" | sed -n 2p)"
check "the blank lines are limited to 3" 'txtFormat_Lines_Before text="3" enabled=1 focus=0' "$(echo "$out" | sed -n 3p)"
check "the click unticked Back-up" 'chkBackUp text="&Back-up Original Files" checked=0 enabled=1 focus=1' \
    "$(echo "$out" | sed -n 4p)"
check "Escape closed the dialog" 'txtBrack_Indent text="2" enabled=1 focus=0' "$(echo "$out" | sed -n 5p)"

# 4. quit while a driven window is open closes that window first, then the main window.
printf '%s\n' 'key source' 'quit' | "$DRIVER" >/dev/null
check "quit with the Format Source Code dialog open" 0 $?
printf '%s\n' 'mark-all' 'preview' 'quit' | "$DRIVER" >/dev/null
check "quit with the preview open" 0 $?

finish
