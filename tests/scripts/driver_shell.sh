#!/bin/bash
# End-to-end checks of the application shell through the test driver: start-up on the
# sample project, the tree, marking, opening files, messages, quitting and restarting.
# Usage: driver_shell.sh BUILD_DIR SOURCE_DIR
set -u
source "${BASH_SOURCE[0]%/*}/driver_checks.bash"
SOURCE=$2
export QT_QPA_PLATFORM=offscreen
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# 1. The first start opens the shipped sample project in a fresh program folder.
out=$(printf 'tree\n' | "$DRIVER")
check "driver exits cleanly" 0 $?
check "first node is the sample project" $'1\t1\t\tQuillet.vbp' "$(echo "$out" | head -1)"
check "the form file follows" $'2\t3\t\tfrmJournal.frm' "$(echo "$out" | sed -n 2p)"
check "user control is in the tree" 1 "$(echo "$out" | grep -c $'\t15\t\tctlInkGauge.ctl$')"
check "property procedures are nodes" 1 "$(echo "$out" | grep -c $'\tGet Level$')"

# 2. Marking: Select All marks every node, De-Select All unmarks them.
out=$(printf 'mark-all\ntree\nunmark-all\ntree\n' | "$DRIVER")
nodes=$(printf 'tree\n' | "$DRIVER" | wc -l)
marked=$(echo "$out" | head -n "$nodes" | awk -F'\t' '$2 % 2 == 0' | wc -l)
unmarked=$(echo "$out" | tail -n "$nodes" | awk -F'\t' '$2 % 2 == 1' | wc -l)
check "select all marks every node" "$nodes" "$marked"
check "de-select all unmarks every node" "$nodes" "$unmarked"

# 3. A click on a file node marks it with its procedures.
out=$(printf 'click 2\ntree\n' | "$DRIVER")
check "clicked file is marked" $'2\t4\t\tfrmJournal.frm' "$(echo "$out" | sed -n 2p)"
check "its declarations are marked" "10" "$(echo "$out" | sed -n 3p | cut -f2)"

# 4. Opening another file in a given program folder;
#    quitting writes LastOpen.fil; the next start reopens the file with its settings.
PROGRAM="$WORK/program"
PROJECT="$WORK/project"
mkdir -p "$PROGRAM" "$PROJECT"
cp "$SOURCE"/resources/program/* "$PROGRAM/"
cp "$SOURCE"/resources/program/*.bas "$SOURCE"/resources/program/*.cls "$PROJECT/"
out=$(printf 'folder %s\nopen %s\ntree\nquit\n' "$PROGRAM" "$PROJECT/modLedger.bas" | "$DRIVER")
check "single module opened" $'1\t5\t\tmodLedger.bas' "$(echo "$out" | head -1)"
check "module has its declarations" $'2\t9\t2\tDeclarations' "$(echo "$out" | sed -n 2p)"
check "last file recorded" "\"$PROJECT/modLedger.bas\",\"$PROJECT\"" "$(tr -d '\r' < "$PROGRAM/LastOpen.fil")"
check "settings file written at exit" 22 "$(wc -l < "$PROJECT/modLedger.kov")"
out=$(printf 'folder %s\ntree\n' "$PROGRAM" | "$DRIVER")
check "second start reopens the last file" $'1\t5\t\tmodLedger.bas' "$(echo "$out" | head -1)"

# 5. Messages: a project naming a missing file is reported; the report is printed with
#    its line breaks written as \n, title first.
printf 'Form=Missing.frm\r\n' > "$PROJECT/Broken.vbp"
out=$(printf 'folder %s\nopen %s\ntree\nmessages\n' "$PROGRAM" "$PROJECT/Broken.vbp" | "$DRIVER")
check "missing file reported" 1 "$(echo "$out" | grep -c $'^Tamberlox\tError with .*Missing.frm during process file.$')"

# 6. A cancelled open leaves the tree as it was; quit then restart in the same run.
out=$(printf 'folder %s\nopen\ntree\nquit\ntree\n' "$PROGRAM" | "$DRIVER")
check "cancelled open keeps the tree" 2 "$(echo "$out" | grep -c $'^1\t5\t\tmodLedger.bas$')"

# 7. A VB3 project printed with a procedure marked under an unmarked file is refused.
mkdir -p "$WORK/vb3"
printf 'TOOLS.BAS\r\n' > "$WORK/vb3/TOOLS.MAK"
printf 'Sub Alpha ()\r\n    x = 1\r\nEnd Sub\r\nSub Beta ()\r\n    y = 2\r\nEnd Sub\r\n' > "$WORK/vb3/TOOLS.BAS"
out=$(printf 'open %s\nclick 3\nanswer ok\nkey print\nmessages\n' "$WORK/vb3/TOOLS.MAK" | "$DRIVER")
check "VB3 partial selection refused" \
    $'Tamberlox\tYou must select whole files in the Project Tree when processing VB3 projects.' \
    "$(echo "$out" | tail -1)"

# 8. Help and about go through the dialog service and print nothing.
out=$(printf 'key help\nkey about\nkey preview\nmessages\n' | "$DRIVER")
check "help, about and a disabled preview print nothing" "" "$out"

# 8b. A settings file chosen as the source is refused; that exit and the next start and
#     exit show no error, and the current file's settings are written as usual.
KOVDIR="$WORK/kov"
mkdir -p "$KOVDIR/program" "$KOVDIR/project"
cp "$SOURCE"/resources/program/* "$KOVDIR/program/"
cp "$SOURCE"/resources/program/Quillet.kov "$KOVDIR/project/Other.kov"
out=$(printf 'folder %s\nopen %s\ntree\nquit\ntree\nquit\nmessages\n' "$KOVDIR/program" "$KOVDIR/project/Other.kov" | "$DRIVER" 2>/dev/null)
check "settings file refused" 1 "$(echo "$out" | grep -c 'Other.kov is a settings file of Tamberlox, not a project or source file')"
check "the sample stays in the tree" 2 "$(echo "$out" | grep -c $'^1\t1\t\tQuillet.vbp$')"
check "no error at the exits" 0 "$(echo "$out" | grep -c 'Please write down')"
check "the last file is the sample" "\"$KOVDIR/program/Quillet.vbp\",\"$KOVDIR/program\"" "$(tr -d '\r' < "$KOVDIR/program/LastOpen.fil")"

# 8c. Damaged settings files: cut after record 12, a line with an item too few, and an
#     empty LastOpen.fil. One plain message each, no error report; the exit writes all 22
#     records, which the next start reads back without a word.
DAMAGED="$WORK/damaged"
mkdir -p "$DAMAGED/program" "$DAMAGED/project"
cp "$SOURCE"/resources/program/* "$DAMAGED/program/"
cp "$SOURCE"/resources/program/{Quillet.vbp,frmJournal.frm,modLedger.bas,clsEntry.cls,ctlInkGauge.ctl} "$DAMAGED/project/"
head -n 12 "$SOURCE/resources/program/Quillet.kov" > "$DAMAGED/project/Quillet.kov"
out=$(printf 'folder %s\nanswer no\nopen %s\nquit\nmessages\n' "$DAMAGED/program" "$DAMAGED/project/Quillet.vbp" | "$DRIVER" 2>/dev/null)
check "a cut settings file is named once" 1 "$(echo "$out" | grep -c 'Quillet.kov ends early or is damaged at record 13 (Footer Font): records 13 to 22 take their default values.$')"
check "no error report for a cut settings file" 0 "$(echo "$out" | grep -c 'Please write down')"
check "the exit writes every record" 22 "$(wc -l < "$DAMAGED/project/Quillet.kov")"
check "the records before the cut are kept" "$(head -n 12 "$SOURCE/resources/program/Quillet.kov")" "$(head -n 12 "$DAMAGED/project/Quillet.kov")"
sed -i '8s/.*/3,1\r/' "$DAMAGED/project/Quillet.kov"
out=$(printf 'folder %s\ntree\nmessages\nquit\n' "$DAMAGED/program" | "$DRIVER" 2>/dev/null | grep -v $'^[0-9]*\t')
check "an item too few names its record only" $'Tamberlox\tSome settings in Quillet.kov cannot be used on this system or lie beyond their limits; their default values are used:\\nrecord 8 (Indent Spacing and blank lines)' "$out"
check "the rest of that line is kept" "3,1,1" "$(sed -n 8p "$DAMAGED/project/Quillet.kov" | tr -d '\r')"
out=$(printf 'folder %s\ntree\nmessages\nquit\n' "$DAMAGED/program" | "$DRIVER" 2>/dev/null)
check "the project is opened again" $'1\t1\t\tQuillet.vbp' "$(echo "$out" | head -1)"
check "what the exit wrote reads back without a word" "" "$(echo "$out" | grep -v $'^[0-9]*\t')"
: > "$DAMAGED/program/LastOpen.fil"
out=$(printf 'folder %s\ntree\nmessages\nquit\n' "$DAMAGED/program" | "$DRIVER" 2>/dev/null)
check "an empty LastOpen.fil is named in plain words" 1 "$(echo "$out" | grep -c '^Tamberlox'$'\t''LastOpen.fil in the program folder, which names the file that was open when Tamberlox last closed, is empty or damaged: no file is opened, and the default settings are used.$')"
check "no error report for an empty LastOpen.fil" 0 "$(echo "$out" | grep -c 'Please write down')"

# 9. An unknown command stops the driver with a non-zero exit.
printf 'tree\nfrobnicate\n' | "$DRIVER" > /dev/null 2> "$WORK/err"
code=$?
check "unknown command fails" 1 "$([ $code -ne 0 ] && echo 1 || echo 0)"
check "unknown command named" 1 "$(grep -c frobnicate "$WORK/err")"

# 10. Commands read from a file given as the argument.
printf 'tree\n' > "$WORK/script.txt"
check "script file argument" $'1\t1\t\tQuillet.vbp' "$("$DRIVER" "$WORK/script.txt" | head -1)"

finish
