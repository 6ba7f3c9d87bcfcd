#!/bin/bash
# A character that no face of the font's style has is drawn in an upright face that has it,
# not as a box. Under a font configuration that leaves the slanted Arabic faces out (a machine
# whose Arabic faces are all upright), an Arabic module (Windows-1256, ar_EG) printed with
# italic code and comment fonts draws no face's glyph 0 (its box) and copies as written.
# (Without Amiri, the Arabic faces here are DejaVu's, whose oblique faces have no Arabic.)
# Usage: driver_italic_fallback.sh BUILD_DIR SOURCE_DIR
set -u
source "${BASH_SOURCE[0]%/*}/driver_checks.bash"
SOURCE=$2
export QT_QPA_PLATFORM=offscreen
unset LC_ALL LC_CTYPE
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/program" "$WORK/project"

cat > "$WORK/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont><glob>*/fonts-hosny-amiri/*</glob></rejectfont></selectfont>
</fontconfig>
CONF
export FONTCONFIG_FILE="$WORK/fonts.conf"
check "no italic or oblique face has Arabic letters here" 0 \
    "$( (fc-list ':charset=645:slant=100' family; fc-list ':charset=645:slant=110' family) | wc -l)"
check "an upright face has them" yes "$([ "$(fc-list ':charset=645:slant=0' family | wc -l)" -ge 1 ] && echo yes || echo no)"

printf '%s\r\n' 'Attribute VB_Name = "mText"' 'Public Sub Hello()' '    x = "مرحبا" '"' بيت" 'End Sub' |
    iconv -f UTF-8 -t CP1256 > "$WORK/project/mText.bas"
printf '%s\r\n' 'Type=Exe' 'Module=mText; mText.bas' > "$WORK/project/P.vbp"
# The sample's settings, code and comments in DejaVu Sans italic.
italic='"DejaVu Sans",10,#FALSE#,#TRUE#,#FALSE#,#FALSE#,1'
sed -e "9s/.*/$italic\r/" -e "10s/.*/$italic\r/" "$SOURCE/resources/program/Quillet.kov" > "$WORK/project/P.kov"

printf 'folder %s\nopen %s\nmark-all\nprint %s\nquit\n' "$WORK/program" "$WORK/project/P.vbp" "$WORK/out.pdf" |
    LANG=ar_EG.UTF-8 "$DRIVER" > "$WORK/out.txt" 2>&1
check "the listing is printed" yes "$([ -s "$WORK/out.pdf" ] && echo yes || echo no)"
check "no face draws its box" 0 "$(grep -ac '/W \[0 \[' "$WORK/out.pdf")"
text=$(pdftotext "$WORK/out.pdf" - | LC_ALL=C sed 's/\xe2\x80[\xaa-\xae]//g')
check "the string copies as written" 1 "$(printf '%s\n' "$text" | grep -c 'x = "مرحبا"')"
check "the comment copies as written" 1 "$(printf '%s\n' "$text" | grep -c "' بيت")"
finish
