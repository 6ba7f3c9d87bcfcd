#!/bin/bash
# The preview window through the test driver: the Preview command, paging by buttons and
# keys, zoom, choosing a page and the choice kept when the window is opened again; and
# pictures of the window at each zoom on a real X server (Xvfb), kept in
# BUILD_DIR/preview-snapshots for a person to look at.
# Usage: driver_preview.sh BUILD_DIR SOURCE_DIR
set -u
source "${BASH_SOURCE[0]%/*}/driver_checks.bash"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# 1. Paging, zoom and choosing a page on the sample project (seven portrait pages).
out=$(QT_QPA_PLATFORM=offscreen "$DRIVER" <<'SCRIPT'
mark-all
preview
preview-state
preview-key previous
preview-key next
preview-key select
preview-key zoom 25
preview-state
preview-key F5
preview-state
preview-key Ctrl+PgUp
preview-key Minus
preview-state
preview-key Ctrl+Home
preview-key Plus
preview-key Enter
preview-state
preview-key exit
preview
preview-state
SCRIPT
)
check "driver exits cleanly" 0 $?
# The page count comes from the layout; the checks follow it.
n=$(echo "$out" | sed -n 1p | sed -E 's/.* of ([0-9]+) .*/\1/')
check "the sample lays out at least three pages" 1 "$( [ "$n" -ge 3 ] 2>/dev/null && echo 1 || echo 0)"
check "page 1 at 100 percent" \
    "shown 1 current 1 of $n zoom 100% chosen - enabled Print,Check,Next,Last,Exit page not-chosen" \
    "$(echo "$out" | sed -n 1p)"
check "page 2 chosen, then 25 percent" \
    "shown 2 current 2 of $n zoom 25% chosen 2 enabled Print,Check,First,Previous,Next,Last,Exit page chosen" \
    "$(echo "$out" | sed -n 2p)"
check "F5 shows the last page" \
    "shown $n current $n of $n zoom 25% chosen 2 enabled Print,Check,First,Previous,Exit page not-chosen" \
    "$(echo "$out" | sed -n 3p)"
check "Ctrl+Page Up goes back one page, keypad minus at 25 percent stays there" \
    "shown $((n - 1)) current $((n - 1)) of $n zoom 25% chosen 2 enabled Print,Check,First,Previous,Next,Last,Exit page not-chosen" \
    "$(echo "$out" | sed -n 4p)"
check "Enter chooses page 1 at 50 percent" \
    "shown 1 current 1 of $n zoom 50% chosen 2,1 enabled Print,Check,Next,Last,Exit page chosen" \
    "$(echo "$out" | sed -n 5p)"
check "opened again at 100 percent with the choice kept" \
    "shown 1 current 1 of $n zoom 100% chosen 2,1 enabled Print,Check,Next,Last,Exit page chosen" \
    "$(echo "$out" | sed -n 6p)"

# Two pages to a landscape sheet: paging moves by sheets, a click chooses the right-hand page.
out=$(QT_QPA_PLATFORM=offscreen "$DRIVER" <<'SCRIPT'
mark-all
tab 3
focus optLandscape
preview
preview-state
preview-key next
preview-state
preview-key last
preview-state
preview-key first
preview-key select
preview-state
SCRIPT
)
check "two-up driver exits cleanly" 0 $?
n=$(echo "$out" | sed -n 1p | sed -E 's/.* of ([0-9]+) .*/\1/')
check "two-up listing has at least five pages" 1 "$( [ "$n" -ge 5 ] 2>/dev/null && echo 1 || echo 0)"
check "two-up opens on pages 1 and 2" \
    "shown 1,2 current 2 of $n zoom 100% chosen - enabled Print,Check,Next,Last,Exit page not-chosen" \
    "$(echo "$out" | sed -n 1p)"
check "two-up next sheet" \
    "shown 3,4 current 4 of $n zoom 100% chosen - enabled Print,Check,First,Previous,Next,Last,Exit page not-chosen" \
    "$(echo "$out" | sed -n 2p)"
if [ $((n % 2)) -eq 0 ]; then last_sheet="$((n - 1)),$n"; else last_sheet="$n"; fi
check "two-up last sheet" \
    "shown $last_sheet current $n of $n zoom 100% chosen - enabled Print,Check,First,Previous,Exit page not-chosen" \
    "$(echo "$out" | sed -n 3p)"
check "two-up choice is the right-hand page" \
    "shown 1,2 current 2 of $n zoom 100% chosen 2 enabled Print,Check,Next,Last,Exit page chosen" \
    "$(echo "$out" | sed -n 4p)"

# 2. The window at each zoom under a real X server.
SHOTS="$BUILD/preview-snapshots"
mkdir -p "$SHOTS"
rm -f "$SHOTS"/*.png
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$DRIVER" >"$WORK/xvfb.out" 2>"$WORK/xvfb.err" <<SCRIPT
mark-all
preview
preview-snapshot $SHOTS/zoom-100.png
preview-key zoom 75
preview-snapshot $SHOTS/zoom-75.png
preview-key zoom 50
preview-snapshot $SHOTS/zoom-50.png
preview-key zoom 25
preview-snapshot $SHOTS/zoom-25.png
preview-key zoom 100
preview-key next
preview-snapshot $SHOTS/page-2.png
preview-key exit
tab 3
focus optLandscape
preview
preview-key zoom 50
preview-snapshot $SHOTS/two-up-50.png
SCRIPT
check "driver under Xvfb exits cleanly" 0 $?
for z in 100 75 50 25; do
    check "picture at $z percent" 1 "$( [ -s "$SHOTS/zoom-$z.png" ] && echo 1 || echo 0)"
done
check "picture of page 2" 1 "$( [ -s "$SHOTS/page-2.png" ] && echo 1 || echo 0)"
check "picture of a two-up sheet" 1 "$( [ -s "$SHOTS/two-up-50.png" ] && echo 1 || echo 0)"
differ=1
for a in 100 75 50 25; do
    for b in 100 75 50 25; do
        [ "$a" != "$b" ] && cmp -s "$SHOTS/zoom-$a.png" "$SHOTS/zoom-$b.png" && differ=0
    done
done
check "every zoom looks different" 1 "$differ"

finish
