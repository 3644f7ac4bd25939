#!/usr/bin/env bash
# Start-up time, click-to-paint time and resident memory of the real table window against two
# floors, the three run alternately: "floor", a bare Qt window with as many widgets and pictures,
# and "bare", a bare Qt window with a menu bar, 40 picture labels of 72 x 96, a button and two
# timers; the table's ratio to each. Then, for each program, where the time to its first paint goes ("breakdown ...": the median of each step, from
# the launch to main, through the application, the window's elements, pictures, fonts and deal,
# to the first paint).
#   bench/startup/run.sh [BUILD_DIR]      (default build/bench; RUNS=15 runs of each)
# bench/startup/count.sh counts the instructions of the same two starts, free of timing noise.
# Measures on the offscreen platform, then on a virtual X server when xvfb-run is installed.
# Both programs start in the session the game itself would make: where no session bus is named,
# the game names none ("disabled:") rather than let the toolkit launch one, and so do both here.
set -euo pipefail
script=$(realpath "$0")
cd "$(dirname "$script")/../.."
inner=false
if [[ ${1:-} == --inner ]]; then
    inner=true
    shift
fi
build=${1:-build/bench}
runs=${RUNS:-15}
export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-disabled:}
bin=$build/bench/startup

if ! $inner; then
    [[ -f $build/CMakeCache.txt ]] || cmake --preset bench >/dev/null
    cmake --build "$build" --target startup_table startup_floor startup_bare startup_launch >/dev/null
fi

# Prints one line per run: "<program> first_paint_ms=... click_to_paint_ms=... ..." (see probe.h)
# A run that reports no first paint stops the measurement with its output, rather than leave a
# gap in the medians.
measure_runs() {
    local log line status
    log=$(mktemp)
    for ((i = 0; i < runs; i++)); do
        for program in table floor bare; do
            status=0
            line=$("$bin/startup_launch" "$bin/startup_$program" 2>"$log") || status=$?
            if [[ $line != first_paint_ms=* ]]; then
                echo "run.sh: startup_$program reported no first paint (exit status $status): $line" >&2
                tail -n 5 "$log" >&2
                rm -f "$log"
                return 1
            fi
            echo "$program $line"
        done
    done
    rm -f "$log"
}

# Medians per program and the table's ratio to each floor, the range of the first paints; then the
# steps of each start, where the time to the first paint goes ("-" where a program has no such
# step).
summarise() {
    awk '
    function median(list, n,    sorted, i, j, t) {
        for (i = 1; i <= n; i++) sorted[i] = list[i]
        for (i = 2; i <= n; i++)
            for (j = i; j > 1 && sorted[j - 1] > sorted[j]; j--) {
                t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t
            }
        return n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
    }
    function programMedian(p, key,    l, i, c) {
        c = 0
        for (i = 1; i <= n[p]; i++) if ((p, key, i) in v) l[++c] = v[p, key, i]
        return c ? median(l, c) : ""
    }
    {
        p = $1; n[p]++
        for (f = 2; f <= NF; f++) {
            split($f, kv, "="); v[p, kv[1], n[p]] = kv[2]
            if (!(kv[1] in seen)) { seen[kv[1]] = 1; keys[++nkeys] = kv[1] }
        }
    }
    END {
        printf "%-18s %10s %10s %10s %8s %8s\n", "median of " n["table"], "table", "floor", "bare", "/floor", "/bare"
        for (k = 1; k <= nkeys; k++) {
            if (keys[k] ~ /^step_/) continue
            t = programMedian("table", keys[k]); f = programMedian("floor", keys[k])
            b = programMedian("bare", keys[k])
            printf "%-18s %10.4f %10.4f %10.4f %8.3f %8.3f\n", keys[k], t, f, b, t / f, t / b
        }
        for (k = 1; k <= nkeys; k++) {
            if (keys[k] != "first_paint_ms") continue
            for (p = 1; p <= 3; p++) {
                program = p == 1 ? "table" : p == 2 ? "floor" : "bare"
                lo = ""; hi = ""
                for (i = 1; i <= n[program]; i++) {
                    x = v[program, keys[k], i]
                    if (lo == "" || x < lo) lo = x
                    if (hi == "" || x > hi) hi = x
                }
                printf "range first_paint_ms %s [%.2f-%.2f]\n", program, lo, hi
            }
        }
        for (p = 1; p <= 3; p++) {
            program = p == 1 ? "table" : p == 2 ? "floor" : "bare"
            line = "breakdown " program
            for (k = 1; k <= nkeys; k++) {
                if (keys[k] !~ /^step_/) continue
                m = programMedian(program, keys[k])
                if (m != "") line = line " " substr(keys[k], 6) "=" sprintf("%.2f", m)
            }
            print line
        }
    }'
}

if $inner; then
    measure_runs | summarise
    exit
fi

echo "== session bus for both programs: $DBUS_SESSION_BUS_ADDRESS"
echo "== offscreen platform, $runs runs each"
QT_QPA_PLATFORM=offscreen measure_runs | summarise
if command -v xvfb-run >/dev/null; then
    echo "== X server (xvfb-run), $runs runs each"
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash "$script" --inner "$build"
fi
