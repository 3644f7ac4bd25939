#!/usr/bin/env bash
# Runs the test command, tools/test.sh, in a fresh root of each Debian release (by default 12, 13
# and unstable; or the ones named) through tools/release/test_on_release.sh, all at once, and prints one
# line per release: passed or failed, the time taken, the first error. On 12 and 13 both halves
# run; on unstable only the first (warnings as errors, every test), not the sanitizer half. Each
# release's whole output is kept in a log named at the end.
#   sudo tools/release/check_releases.sh [12 13 unstable]
# Exits non-zero when any release failed.
set -uo pipefail
cd "$(dirname "$0")/../.." || exit 1
[ "$(id -u)" -eq 0 ] || exec sudo bash "$0" "$@"
[ $# -gt 0 ] || set -- 12 13 unstable

logs=$(mktemp -d /var/tmp/flumo-releases-XXXXXX)
chmod 755 "$logs"

# halves RELEASE: the halves of the test command that must pass there.
halves() {
    case $1 in
        unstable | sid) echo ci ;;
        *) echo ci,asan ;;
    esac
}

# The releases build side by side: while one root downloads, another compiles.
pids=()
for release in "$@"; do
    sanitizers=1
    [ "$(halves "$release")" = ci ] && sanitizers=0
    echo "Debian $release: tools/test.sh ($(halves "$release")) in a fresh root"
    (
        start=$SECONDS
        FLUMO_SANITIZERS=$sanitizers bash tools/release/test_on_release.sh "$release" \
            >"$logs/$release.log" 2>&1
        status=$?
        echo "$status $((SECONDS - start))" >"$logs/$release.status"
    ) &
    pids+=($!)
done
wait "${pids[@]}"

echo
printf '%-16s %-7s %-8s %6s  %-22s %s\n' release result halves time versions "first error"
failed=0
for release in "$@"; do
    log=$logs/$release.log
    status=1 elapsed=0
    [ -f "$logs/$release.status" ] && read -r status elapsed <"$logs/$release.status"
    verdict=passed first=''
    if [ "$status" -ne 0 ]; then
        verdict=FAILED failed=1
        # The compiler's, a test's or a script's first word of a fault; else the log's last line.
        first=$(grep -m1 -E 'error:|FAIL|\*\*\*Failed|Errors while running|^E: |failed' "$log" ||
            tail -n 1 "$log")
    fi
    versions=$(sed -n 's/^versions: //p' "$log" |
        sed -n 's/^qt6-base-dev \([^+-]*\).*/Qt \1/p; s/^g++ [0-9]*:\([0-9.]*\).*/GCC \1/p' |
        paste -sd ' ')
    printf '%-16s %-7s %-8s %3dm%02ds  %-22s %s\n' "Debian $release" "$verdict" \
        "$(halves "$release")" $((elapsed / 60)) $((elapsed % 60)) "${versions:--}" "$first"
done
for release in "$@"; do
    sed -n "s/^ *note: /note: Debian $release: /p" "$logs/$release.log"
done
echo "logs: $logs"
exit $failed
