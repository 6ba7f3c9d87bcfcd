#!/bin/bash
# The code page comes from the locale the program starts under: a Russian project file in
# Windows-1251 and a Traditional Chinese one in Big5, whose files carry their names in UTF-8
# on disk, open under ru_RU and zh_TW (whether or not those locales are installed), and the
# tree names them in the code page; under C the same names find no file.
# Usage: driver_code_page.sh BUILD_DIR SOURCE_DIR
set -u
source "${BASH_SOURCE[0]%/*}/driver_checks.bash"
export QT_QPA_PLATFORM=offscreen
unset LC_ALL LC_CTYPE
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
PROGRAM="$WORK/program"
mkdir -p "$PROGRAM"

# Lines in CRLF, converted from UTF-8 to a code page.
write_in() { # code page, file, lines...
    local cp=$1 file=$2
    shift 2
    mkdir -p "$(dirname "$file")"
    printf '%s\r\n' "$@" | iconv -f UTF-8 -t "$cp" > "$file"
}

RU="$WORK/Проект"
write_in CP1251 "$RU/Учёт.vbp" 'Type=Exe' 'Module=Отчёты; Модули\Отчёты.BAS'
write_in CP1251 "$RU/Модули/Отчёты.bas" 'Attribute VB_Name = "Отчёты"' 'Public Sub ПечатьОтчёта()' \
    "    ' Итог за месяц" 'End Sub'
out=$(printf 'folder %s\nopen %s\ntree\nmessages\n' "$PROGRAM" "$RU/Учёт.vbp" | LANG=ru_RU.UTF-8 "$DRIVER" | iconv -f CP1251 -t UTF-8)
check "ru_RU: the project" $'1\t1\t\tУчёт.vbp' "$(echo "$out" | sed -n 1p)"
check "ru_RU: its module" $'2\t5\t\tОтчёты.bas' "$(echo "$out" | sed -n 2p)"
check "ru_RU: its procedure" $'3\t9\t2\tПечатьОтчёта' "$(echo "$out" | sed -n 3p)"
check "ru_RU: no message" 3 "$(echo "$out" | wc -l)"

# A title typed in Cyrillic is kept in the settings file in Windows-1251 at the exit.
printf 'folder %s\nopen %s\ntab 4\nfocus txtProject_Name\ntype Учёт товаров\nquit\n' "$PROGRAM" "$RU/Учёт.vbp" |
    LANG=ru_RU.UTF-8 "$DRIVER" > /dev/null
check "ru_RU: the typed title in the settings file" 1 \
    "$(iconv -f CP1251 -t UTF-8 "$RU/Учёт.kov" | grep -c '"Учёт товаров"')"

out=$(printf 'folder %s\nopen %s\ntree\nmessages\n' "$PROGRAM" "$RU/Учёт.vbp" | LANG=C "$DRIVER")
check "C: the name in Windows-1251 finds no file" 1 "$(echo "$out" | LC_ALL=C grep -ac 'Error with .* during process file')"

ZH="$WORK/zh"
# 功 is A5 5C in Big5: a file that carries its name in Big5 on disk keeps the whole name.
write_in BIG5 "$ZH/繳費.vbp" 'Type=Exe' 'Module=繳費; 模組\繳費.bas' 'Module=功能; 功能.bas'
write_in BIG5 "$ZH/模組/繳費.bas" 'Attribute VB_Name = "Fees"' 'Public Sub 繳費日期()' "    '繳費日期 10-15" 'End Sub'
write_in BIG5 "$ZH/$(printf '功能.bas' | iconv -f UTF-8 -t BIG5)" 'Attribute VB_Name = "Tools"' 'Sub A()' 'End Sub'
out=$(printf 'folder %s\nopen %s\ntree\nmessages\n' "$PROGRAM" "$ZH/繳費.vbp" | LANG=zh_TW.UTF-8 "$DRIVER" | iconv -f BIG5 -t UTF-8)
check "zh_TW: the project" $'1\t1\t\t繳費.vbp' "$(echo "$out" | sed -n 1p)"
check "zh_TW: its module" $'2\t5\t\t繳費.bas' "$(echo "$out" | sed -n 2p)"
check "zh_TW: its procedure" $'3\t9\t2\t繳費日期' "$(echo "$out" | sed -n 3p)"
check "zh_TW: the module named in Big5 on disk" $'4\t5\t\t功能.bas' "$(echo "$out" | sed -n 4p)"
check "zh_TW: no message" 5 "$(echo "$out" | wc -l)"

finish
