#!/usr/bin/env bash
# The random listings test (tests/pages/Random_Listings_Test.cpp) over many seeds, outside CI:
# the seeds split among parallel runs of test_pages, then the figures summed.
#
#   tests/long_runs/random_listings.sh [BUILD_DIR] [FIRST_SEED] [COUNT] [JOBS]
#
# BUILD_DIR is a build configured with -DTAMBERLOX_TESTS=ON (default: build), seeds FIRST_SEED
# (default 1) to FIRST_SEED + COUNT - 1 (default 1000), JOBS runs at once (default: half the
# processors). The seeds printed on paper print through the build's test queue, as in
# .ci/test.sh: make it with .ci/cups-pdf-queue.sh first. Each run's output stays in
# BUILD_DIR/random-listings/ for a look at a seed's failure; a seed runs again alone with
#   TAMBERLOX_SEEDS=SEED:1 BUILD_DIR/tests/test_pages --gtest_filter='*Random_Listings*'
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
FIRST="${2:-1}"
COUNT="${3:-1000}"
JOBS="${4:-$(( ($(nproc) + 1) / 2 ))}"
BIN="$BUILD/tests/test_pages"
[ -x "$BIN" ] || { echo "no $BIN: build the target test_pages first" >&2; exit 1; }
OUT="$BUILD/random-listings"
rm -rf "$OUT"
mkdir -p "$OUT"
export QT_QPA_PLATFORM=offscreen

# Chunks of at most 25 seeds, JOBS at a time.
chunk=25
for ((s = FIRST; s < FIRST + COUNT; s += chunk)); do
    n=$(( FIRST + COUNT - s < chunk ? FIRST + COUNT - s : chunk ))
    echo "$s $n"
done | xargs -P "$JOBS" -n 2 sh -c \
    'TAMBERLOX_SEEDS="$1:$2" "$0" --gtest_filter="*Random_Listings*" > "'"$OUT"'/seeds-$1.log" 2>&1 || true' "$BIN"

cat "$OUT"/seeds-*.log | grep -a '^seed [0-9]*: pages' | sort -t' ' -k2,2n > "$OUT/figures.txt" || true
# Seeds that stopped before their figures (a listing not laid out, a message shown).
cat "$OUT"/seeds-*.log | grep -a -o '\[  FAILED  \] .*/seed[0-9]*,' | grep -o '[0-9]*,$' | tr -d , | sort -un \
    > "$OUT/failed.txt" || true

awk -v count="$COUNT" -v failed_file="$OUT/failed.txt" '
function note(list, seed) { return list (list == "" ? "" : " ") seed }
BEGIN { while ((getline f < failed_file) > 0) failed[f] = 1 }
{
    seed = $2 + 0; sub(":", "", seed); done[seed] = 1; ++run
    for (i = 3; i < NF; i += 2) v[$i] = $(i + 1)
    if (v["misplaced-sheets"] > 0 || v["sheets-laid"] != v["sheets-drawn"]) {
        ++misplaced; misplacedSeeds = note(misplacedSeeds, seed)
        if (v["other-page"] > 0) { ++otherPage; otherSeeds = note(otherSeeds, seed) }
        if (v["misplaced-by"] > worstMisplaced) { worstMisplaced = v["misplaced-by"]; worstMisplacedSeed = seed }
    }
    if (v["preview-ink"] > 0) {
        ++ink; inkSeeds = note(inkSeeds, seed)
        if (v["preview-ink"] > worstInk) { worstInk = v["preview-ink"]; worstInkSeed = seed }
    }
    if (v["text-ink"] > 0) {
        ++textInk; textSeeds = note(textSeeds, seed)
        if (v["text-ink"] > worstText) { worstText = v["text-ink"]; worstTextSeed = seed }
    }
    if (v["paper-ink"] >= 0) {
        ++printed
        if (v["paper-ink"] > 0) {
            ++paperInk; paperSeeds = note(paperSeeds, seed)
            if (v["paper-ink"] > worstPaper) { worstPaper = v["paper-ink"]; worstPaperSeed = seed }
        }
    }
    if (v["past-margin"] > 0) {
        ++past; pastSeeds = note(pastSeeds, seed); pastWords += v["past-margin"]
        if (v["past-margin-by"] > worstPast) { worstPast = v["past-margin-by"]; worstPastSeed = seed }
    }
    if (failed[seed]) ++failing
}
END {
    for (f in failed) if (!(f in done)) { ++stopped; stoppedSeeds = note(stoppedSeeds, f) }
    printf "listings run:                         %d of %d seeds (%d failing)\n", run, count, failing + stopped
    printf "stopped before their checks:          %d  %s\n", stopped, stoppedSeeds
    if (run + stopped < count)
        printf "not run at all:                       %d (see the logs in the run folder)\n", count - run - stopped
    printf "with words away from their place:     %d  worst %.2f pt on the page (seed %s)\n", misplaced, worstMisplaced, worstMisplacedSeed
    printf "  seeds: %s\n", misplacedSeeds
    printf "  of them with a word drawn on another page than laid out on: %d\n", otherPage
    printf "  seeds: %s\n", otherSeeds
    printf "with body ink under the footer rule:  %d on the preview, worst %.2f pt (seed %s)\n", ink, worstInk, worstInkSeed
    printf "  seeds: %s\n", inkSeeds
    printf "  of them with text under the rule:   %d, worst %.2f pt (seed %s) (the others: bracket lines only)\n", textInk, worstText, worstTextSeed
    printf "  seeds: %s\n", textSeeds
    printf "                                      %d of %d printed on paper, worst %.2f pt (seed %s)\n", paperInk, printed, worstPaper, worstPaperSeed
    printf "  seeds: %s\n", paperSeeds
    printf "with words past the right margin:     %d (%d words), worst %.2f pt (seed %s)\n", past, pastWords, worstPast, worstPastSeed
    printf "  seeds: %s\n", pastSeeds
}' "$OUT/figures.txt"
