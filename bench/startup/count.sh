#!/usr/bin/env bash
# Instructions each program runs from its launch to the end of its first paint, counted by
# callgrind on the offscreen platform: a companion to run.sh's timed ratio that no other load on
# the machine can sway. Prints "instructions table=<n> floor=<n> ratio=<table/floor>".
#   bench/startup/count.sh [BUILD_DIR]    (default build/bench)
# With KEEP=<dir>, leaves each program's callgrind profile there (callgrind.<program>) for
# callgrind_annotate --inclusive=yes.
set -euo pipefail
script=$(realpath "$0")
cd "$(dirname "$script")/../.."
build=${1:-build/bench}
bin=$build/bench/startup
command -v valgrind >/dev/null || {
    echo "count.sh: valgrind is not installed" >&2
    exit 1
}
[[ -f $build/CMakeCache.txt ]] || cmake --preset bench >/dev/null
cmake --build "$build" --target startup_table startup_floor >/dev/null

out=${KEEP:-$(mktemp -d)}
mkdir -p "$out"
[[ -n ${KEEP:-} ]] || trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen FLUMO_BENCH_FIRST_PAINT_ONLY=1
export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-disabled:}
declare -A count
for program in table floor; do
    valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.$program" \
        "$bin/startup_$program" >/dev/null 2>"$out/valgrind.$program.log"
    count[$program]=$(awk '/^(summary|totals):/ { print $2; exit }' "$out/callgrind.$program")
done
awk -v t="${count[table]}" -v f="${count[floor]}" \
    'BEGIN { printf "instructions table=%d floor=%d ratio=%.3f\n", t, f, t / f }'
