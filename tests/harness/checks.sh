# shellcheck shell=bash
# The reporting shared by the proofs. Each check prints one line, "ok   <what>" or "FAIL <what>";
# a failed check is counted and the proof goes on with the checks that do not depend on it.
# A failed step that later steps need stops the proof at once with its cause, so that a report
# shows one cause and not the failures that follow from it. finish_checks ends the proof by the
# number that failed; skip ends it with 77, which ctest counts as skipped, when a tool or a
# privilege that it needs is missing. Sourced, not run.
#
#   pass WHAT                 prints "ok   WHAT"
#   fail WHAT                 prints "FAIL WHAT" and counts it; returns 1
#   check WHAT COMMAND...     pass or fail by the command's status, which it returns
#   require WHAT COMMAND...   a check that the steps after it need: on failure it stops the proof
#   stop WHAT [LOG...]        prints "FAIL WHAT", the end of each log given (the cause), and ends
#                             the proof with status 1
#   skip WHY                  prints "SKIP WHY" and ends the proof with status 77
#   wait_for [-p PID] SECONDS COMMAND...
#                             runs the command every tenth of a second until it succeeds;
#                             returns 1 after SECONDS, or as soon as process PID has ended
#   finish_checks NAME        prints the verdict; exits 0 only when every check passed
failures=0
checks_name=${checks_name:-checks}

pass() { echo "ok   $*"; }
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
    return 1
}
check() {
    local what=$1 status=0
    shift
    "$@" || status=$?
    if [ "$status" -eq 0 ]; then pass "$what"; else fail "$what"; fi
    return "$status"
}
require() {
    local what=$1
    shift
    "$@" || stop "$what"
    pass "$what"
}
stop() {
    local what=$1 log
    shift
    echo "FAIL $what"
    failures=$((failures + 1))
    for log in "$@"; do
        if [ -s "$log" ]; then
            echo "     --- the end of $log:"
            tail -n 25 "$log" | sed 's/^/     /'
        else
            echo "     --- $log is empty or missing"
        fi
    done
    echo "     (the checks that depend on this step were not run)"
    finish_checks "$checks_name"
}
skip() {
    echo "SKIP $*"
    exit 77
}
wait_for() {
    local pid="" deadline
    if [ "$1" = -p ]; then
        pid=$2
        shift 2
    fi
    # In milliseconds, so that a wait may last a fraction of a second.
    deadline=$(($(date +%s%3N) + $(awk -v s="$1" 'BEGIN { print int(s * 1000) }')))
    shift
    while :; do
        "$@" && return 0
        [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null || {
            "$@"
            return
        }
        [ "$(date +%s%3N)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
# stop_processes PID...: ends each process and the ones it started. A shell function run in the
# background is a subshell waiting for its command: ending the subshell alone would leave the
# command running after the check.
stop_processes() {
    local pid child
    for pid in "$@"; do
        [ -n "$pid" ] || continue
        for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do
            kill "$child" 2>/dev/null
        done
        kill "$pid" 2>/dev/null
    done
    return 0
}
finish_checks() {
    if [ "$failures" -eq 0 ]; then
        echo "$1: all passed"
        exit 0
    fi
    echo "$1: $failures FAILED"
    exit 1
}
