#!/bin/bash
# Long declarations and the comments after them, printed through the CUPS test queue on B4
# and A4 paper with a 14-point bold code font and an 8-point procedure font, as a
# user's project carries them in its settings file: every word printed as often as written,
# every piece inside the margins and above the footer rule, each piece of a declaration in
# the procedure font and each piece of a comment in the comment font. One declaration is
# broken by a page's end inside its string literal, with a comment after the literal on the
# next page. The PDF's characters, fonts and rules are read with MuPDF (printed_words.awk).
# Usage: driver_long_declarations.sh BUILD_DIR SOURCE_DIR
set -u
source "${BASH_SOURCE[0]%/*}/driver_checks.bash"
SOURCE=$2
AWK="${BASH_SOURCE[0]%/*}/printed_words.awk"
export QT_QPA_PLATFORM=offscreen
unset LC_ALL LC_CTYPE LC_NUMERIC
WORK=$(mktemp -d)
JOBFILES=()
trap 'rm -rf "$WORK"; rm -f "${JOBFILES[@]}"' EXIT

lpstat -v "$TEST_QUEUE" 2>/dev/null | grep -q "cups-pdf:" || { echo "FAIL: the CUPS queue $TEST_QUEUE (cups-pdf) is missing"; exit 1; }
OUT=$(queue_out)
[ -d "$OUT" ] || { echo "FAIL: the cups-pdf Out folder '$OUT' does not exist"; exit 1; }

# WORDS PREFIX FROM TO SEPARATOR: PREFIX000 to PREFIXnnn joined by SEPARATOR.
words() { local w=() i; for ((i = $2; i <= $3; i++)); do w+=("$(printf '%s%03d' "$1" "$i")"); done; local IFS=$4; printf '%s' "${w[*]}"; }
dotted() { local s; s=$(words "$1" "$2" "$3" '.'); printf '%s.' "$s"; }

# The module: CODE lines of code and COMMENT lines of comment before the last declaration,
# so that the page's end falls inside its literal before the piece with the comment.
module() { # CODE COMMENT
    printf '%s\r\n' 'Attribute VB_Name = "mWide"' \
        "Public Function Go(Optional ByVal s As String = \"$(dotted seg 0 69)\") As String" \
        '    Go = s' 'End Function' \
        "Public Function Gb(Optional ByVal s As String = \"$(dotted bd 0 39)\") As String   ' $(words bw 0 19 ' ')" \
        '    Gb = s' 'End Function' \
        "Public Function Gc(ByVal s As String) As String   ' cw000 $(dotted cd 0 39) cw001" \
        '    Gc = s' 'End Function' \
        'Public Sub Gd()' "    ' $(dotted dd 0 39)" "    ' $(words dw 0 29 ' ')" 'End Sub' \
        'Public Sub Pad()'
    for ((i = 1; i <= $1; i++)); do printf '    x = %d\r\n' "$i"; done
    for ((i = 1; i <= $2; i++)); do printf "    ' pad\r\n"; done
    printf '%s\r\n' 'End Sub' \
        "Public Function Ge(Optional ByVal s As String = \"$(dotted ed 0 29)\") As String   ' $(words ew 0 19 ' ')" \
        '    Ge = s' 'End Function'
}

# The sample's settings with these fonts, comments in Liberation Serif 11, and the paper.
settings() { # PAPER_RECORD
    sed -e '9s/.*/"Liberation Sans",14,#TRUE#,#FALSE#,#FALSE#,#FALSE#,1\r/' \
        -e '10s/.*/"Liberation Serif",11,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1\r/' \
        -e '11s/.*/"Liberation Sans",8,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1\r/' \
        -e "19s/.*/$1\r/" "$SOURCE/resources/program/Quillet.kov"
}

# The queue's printer has A4 paper: the Page Layout tab's Letter is A4 on it, and Legal B4.
# paper, its width in points, locale, record 19, margin in points, lines of code+comment before the last declaration
while read -r paper points locale record margin pad; do
    dir="$WORK/$paper"
    mkdir -p "$dir/program" "$dir/project"
    module "${pad%+*}" "${pad#*+}" > "$dir/project/mWide.bas"
    printf '%s\r\n' 'Type=Exe' 'Module=mWide; mWide.bas' > "$dir/project/P.vbp"
    settings "$record" > "$dir/project/P.kov"
    out=$(printf 'folder %s\nopen %s\nmark-all\nprint queue:%s\nquit\n' "$dir/program" "$dir/project/P.vbp" "$TEST_QUEUE" |
        LANG=$locale "$DRIVER" 2>&1)
    job=$(job_of "$out")
    check "$paper: one job handed to the queue" 1 "$(printf '%s\n' "$job" | grep -c .)"
    pdf=$(job_file "$job")
    [ -n "$pdf" ] || { failures=$((failures + 1)); echo "FAIL: $paper: no PDF file for job $job in $OUT"; continue; }
    JOBFILES+=("$pdf")
    awk -v WORDRE='seg[0-9]+|[b-e][dw][0-9]+' -f "$AWK" <(mutool draw -F trace -o - "$pdf" 2>/dev/null) \
        <(mutool draw -F stext -o - "$pdf" 2>/dev/null) > "$dir/printed"

    # The queue prints the pages on its own sheet of the paper (ISO B4 is 250 x 353 mm):
    # positions scale with its width.
    width=$(pdfinfo "$pdf" | sed -n 's/^Page size: *\([0-9.]*\) x.*/\1/p')
    check "$paper: the sheet's width" yes "$(awk -v w="$width" -v p="$points" 'BEGIN { print (w > p * 0.99 && w < p * 1.01) ? "yes" : "no" }')"
    margin=$(awk -v w="$width" -v p="$points" -v m="$margin" 'BEGIN { print m * w / p }')
    written=$(grep -o -E 'seg[0-9]+|[b-e][dw][0-9]+' "$dir/project/mWide.bas" | sort)
    check "$paper: every word printed as often as written" "$written" "$(awk '$1 == "WORD" { print $2 }' "$dir/printed" | sort)"
    check "$paper: every piece inside the margins" "" \
        "$(awk -v m="$margin" '$1 == "LINE" && ($3 < m - 0.5 || $4 > $6 - m + 0.5)' "$dir/printed")"
    check "$paper: nothing below the footer rule" "" "$(awk '$1 == "LINE" && $5 > $7 + 0.5' "$dir/printed")"
    # The queue's PDF names its faces by number: the fonts are told apart by their sizes.
    check "$paper: declaration pieces in the procedure font" "" \
        "$(awk '$1 == "WORD" && $2 ~ /^(seg|bd|ed)/ && int($3 + 0.5) != 8' "$dir/printed")"
    check "$paper: comment pieces in the comment font" "" \
        "$(awk '$1 == "WORD" && $2 ~ /^(cd|dd|[b-e]w)/ && int($3 + 0.5) != 11' "$dir/printed")"
    # The last declaration is broken by the page's end inside its literal: the comment after
    # the literal stands on the next page.
    check "$paper: the page ends inside the last declaration's literal" yes \
        "$(awk '$1 == "WORD" && $2 == "ed000" { a = $4 } $1 == "WORD" && $2 == "ed029" { b = $4 } $1 == "WORD" && $2 == "ew000" { c = $4 }
                END { print (a < b && b == c) ? "yes" : "no" }' "$dir/printed")"
done <<'TABLE'
b4 709.02 de_DE.UTF-8 -1,0,0,-1,-1,0,-1,0,0,-1,13,13,13,13 36.85 30+2
a4 595.28 en_US.UTF-8 -1,0,-1,0,-1,0,-1,0,-1,0,0.5,0.5,0.5,0.5 36 18+0
TABLE
finish
