#!/usr/bin/env bash
# The game at rest before the first spit: starts the real program on a virtual X server (or on
# the platform QT_QPA_PLATFORM names), lets it settle, then watches it for a few seconds. With
# both timers off and nothing to repaint it should use no processor time and wake for nothing.
#   bench/startup/idle.sh [BUILD_DIR]    (default build/release; IDLE_SECONDS=5)
# Prints "idle cpu_ticks=... wakeups=... threads=... rss_kb=..." over the watch (cpu_ticks in
# clock ticks of user plus system time, wakeups as voluntary context switches of all threads)
# and fails when the program used any processor time.
set -euo pipefail
script=$(realpath "$0")
cd "$(dirname "$script")/../.."
build=${1:-build/release}
seconds=${IDLE_SECONDS:-5}
if [[ ${INNER:-} != 1 ]]; then
    [[ -f $build/CMakeCache.txt ]] || cmake --preset release >/dev/null
    cmake --build "$build" --target flumo >/dev/null
    if [[ -z ${QT_QPA_PLATFORM:-} ]]; then
        exec env INNER=1 QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
            bash "$script" "$build"
    fi
fi

"$build/ui/flumo" 2>/dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
sleep 2

# user + system clock ticks of the whole process, and voluntary switches summed over its threads
cpu() { awk '{ sub(/.*\) /, ""); split($0, f, " "); print f[12] + f[13] }' "/proc/$pid/stat"; }
wakeups() { cat /proc/"$pid"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }
cpu0=$(cpu)
wake0=$(wakeups)
sleep "$seconds"
cpu1=$(cpu)
wake1=$(wakeups)
threads=$(ls /proc/"$pid"/task | wc -l)
rss=$(awk '/^VmRSS/ { print $2 }' /proc/"$pid"/status)
echo "idle seconds=$seconds cpu_ticks=$((cpu1 - cpu0)) wakeups=$((wake1 - wake0)) threads=$threads rss_kb=$rss"
[[ $((cpu1 - cpu0)) -eq 0 ]]
