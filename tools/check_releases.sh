#!/usr/bin/env bash
# Runs the test command, tools/test.sh, in a fresh root of each Debian release (by default 12, 13
# and unstable; or the ones named) through tools/test_on_release.sh, one after the other, and
# prints one line per release: passed or failed, the time taken, the first error. On 12 and 13
# both halves run; on unstable only the first (warnings as errors, every test), not the sanitizer
# half. Each release's whole output is kept in a log named in the table.
#   sudo tools/check_releases.sh [12 13 unstable]
# Exits non-zero when any release failed.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
[ "$(id -u)" -eq 0 ] || exec sudo bash "$0" "$@"
[ $# -gt 0 ] || set -- 12 13 unstable

logs=$(mktemp -d /var/tmp/flumo-releases-XXXXXX)
chmod 755 "$logs"
table=()
notes=()
failed=0
for release in "$@"; do
    halves="ci, asan"
    sanitizers=1
    if [ "$release" = unstable ] || [ "$release" = sid ]; then
        halves="ci"
        sanitizers=0
    fi
    log=$logs/$release.log
    echo "Debian $release: tools/test.sh ($halves) in a fresh root, log in $log"
    start=$SECONDS
    if FLUMO_SANITIZERS=$sanitizers bash tools/test_on_release.sh "$release" >"$log" 2>&1; then
        verdict=passed
        first=''
    else
        verdict=FAILED
        failed=1
        # The compiler's, a test's or a script's first word of a fault; else the log's last line.
        first=$(grep -m1 -E 'error:|FAIL|\*\*\*Failed|Errors while running|^E: |failed' "$log" ||
            tail -n 1 "$log")
    fi
    elapsed=$((SECONDS - start))
    versions=$(sed -n 's/^versions: //p' "$log" |
        sed -n 's/^qt6-base-dev \([^+-]*\).*/Qt \1/p; s/^g++ [0-9]*:\([0-9.]*\).*/GCC \1/p' |
        paste -sd ' ')
    table+=("$(printf '%-10s %-7s %-9s %3dm%02ds  %-22s %s' "Debian $release" "$verdict" "$halves" \
        $((elapsed / 60)) $((elapsed % 60)) "${versions:--}" "$first")")
    while read -r note; do
        notes+=("Debian $release: $note")
    done < <(sed -n 's/^ *note: //p' "$log")
done

echo
printf '%-10s %-7s %-9s %7s  %-22s %s\n' release result halves time versions "first error"
printf '%s\n' "${table[@]}"
[ ${#notes[@]} -eq 0 ] || printf 'note: %s\n' "${notes[@]}"
echo "logs: $logs"
exit $failed
