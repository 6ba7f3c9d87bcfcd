#!/bin/bash
# The preview window through the test driver: the Preview command, paging by buttons and
# keys, zoom, choosing a page and the choice kept when the window is opened again; and
# pictures of the window at each zoom on a real X server (Xvfb), kept in
# BUILD_DIR/preview-snapshots for a person to look at.
# Usage: driver_preview.sh BUILD_DIR SOURCE_DIR
set -u
BUILD=$1
DRIVER="$BUILD/tamberlox-driver"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
passes=0

check() { # name, expected, actual
    if [ "$2" == "$3" ]; then
        passes=$((passes + 1))
    else
        failures=$((failures + 1))
        echo "FAIL: $1"
        echo "  expected: $(printf '%q' "$2")"
        echo "  actual:   $(printf '%q' "$3")"
    fi
}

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
check "page 1 at 100 percent" \
    "shown 1 current 1 of 7 zoom 100% chosen - enabled Print,Check,Next,Last,Exit page not-chosen" \
    "$(echo "$out" | sed -n 1p)"
check "page 2 chosen, then 25 percent" \
    "shown 2 current 2 of 7 zoom 25% chosen 2 enabled Print,Check,First,Previous,Next,Last,Exit page chosen" \
    "$(echo "$out" | sed -n 2p)"
check "F5 shows the last page" \
    "shown 7 current 7 of 7 zoom 25% chosen 2 enabled Print,Check,First,Previous,Exit page not-chosen" \
    "$(echo "$out" | sed -n 3p)"
check "keypad minus at 25 percent stays there" \
    "shown 6 current 6 of 7 zoom 25% chosen 2 enabled Print,Check,First,Previous,Next,Last,Exit page not-chosen" \
    "$(echo "$out" | sed -n 4p)"
check "Enter chooses page 1 at 50 percent" \
    "shown 1 current 1 of 7 zoom 50% chosen 2,1 enabled Print,Check,Next,Last,Exit page chosen" \
    "$(echo "$out" | sed -n 5p)"
check "opened again at 100 percent with the choice kept" \
    "shown 1 current 1 of 7 zoom 100% chosen 2,1 enabled Print,Check,Next,Last,Exit page chosen" \
    "$(echo "$out" | sed -n 6p)"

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
SCRIPT
check "driver under Xvfb exits cleanly" 0 $?
for z in 100 75 50 25; do
    check "picture at $z percent" 1 "$( [ -s "$SHOTS/zoom-$z.png" ] && echo 1 || echo 0)"
done
check "picture of page 2" 1 "$( [ -s "$SHOTS/page-2.png" ] && echo 1 || echo 0)"
differ=1
for a in 100 75 50 25; do
    for b in 100 75 50 25; do
        [ "$a" != "$b" ] && cmp -s "$SHOTS/zoom-$a.png" "$SHOTS/zoom-$b.png" && differ=0
    done
done
check "every zoom looks different" 1 "$differ"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
