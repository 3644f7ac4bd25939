# shellcheck shell=bash
# The reporting shared by the check scripts: each check prints one line, "ok   <what>" or
# "FAIL <what>", and finish_checks ends the script by the number that failed; skip ends it with
# 77, which ctest counts as skipped, when a tool or a privilege that it needs is missing.
# Sourced, not run.
failures=0

pass() { echo "ok   $*"; }
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}
skip() {
    echo "SKIP $*"
    exit 77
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
# check <what> <command...>: passes when the command succeeds.
check() {
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}
# finish_checks <name>: prints the verdict; exits 0 only when every check passed.
finish_checks() {
    if [ "$failures" -eq 0 ]; then
        echo "$1: all passed"
        exit 0
    fi
    echo "$1: $failures FAILED"
    exit 1
}
