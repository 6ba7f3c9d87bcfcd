# Sourced by the driver scripts of this folder (not a test itself): the build folder and
# the driver from the script's first argument, the check counters, check, and finish.
BUILD=$1
DRIVER="$BUILD/tamberlox-driver"
failures=0
passes=0
# The CUPS test queue (.ci/cups-pdf-queue.sh) and the folder its cups-pdf instance writes to.
TEST_QUEUE="${TAMBERLOX_TEST_QUEUE:-Tamberlox_PDF}"
queue_out() {
    local out
    out=$(sed -n 's/^Out[[:space:]]\+//p' "/etc/cups/cups-pdf-$TEST_QUEUE.conf" 2>/dev/null | head -n 1)
    printf '%s\n' "${out//\$\{HOME\}/$HOME}"
}

# The job a driver's output names ("job QUEUE-N"), and the PDF file of a job ("QUEUE-N") in
# the folder $OUT once the job has completed (nothing after 90 seconds).
job_of() {
    printf '%s\n' "$1" | sed -n 's/^job //p'
}
job_file() {
    local n=${1##*-} state file
    [ -n "$n" ] || return
    for _ in $(seq 1 180); do
        state=$(ipptool -tv "ipp://localhost/jobs/$n" get-job-attributes.test 2>/dev/null | sed -n 's/.*job-state (enum) = //p')
        file=$(ls "$OUT"/*"job_$n.pdf" 2>/dev/null | head -n 1)
        [ "$state" == "completed" ] && [ -n "$file" ] && { printf '%s\n' "$file"; return; }
        sleep 0.5
    done
}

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

# The counts; fails when a check failed. The script's last command.
finish() {
    echo "$passes passed, $failures failed"
    [ "$failures" -eq 0 ]
}
