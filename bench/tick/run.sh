#!/usr/bin/env bash
# One tick of Timer1 (the computer's move) and Timer2 (the table watch) in the real table window,
# from the timer's event to the window being idle again with the tick's changes painted, against
# the same window repainting the whole table at every display catch-up; both run side by side in
# one process. Cases: a tick with a move and one without, at level 7 (800 ms) and at level 14
# (the 100 ms floor); and "play", each window playing a game of its own against a player of steady
# pace, so that the ticks come as in play, most of them with nothing to do; and "counter", a tick
# that changes one pile counter and nothing else: the least that any tick changing the table
# paints, and so the floor under the move cases; and "input", the player's click on a front card
# and the key of the same card, in turn on the same table: the key's time against the click's.
#   bench/tick/run.sh [BUILD_DIR]      (default build/bench; TICKS=50 ticks of each kind,
#                                       PLAY_TICKS=150 ticks of play)
# Prints "tick <platform>-<level>-<case>[-full] median_ms=... p99_ms=... max_ms=...", one line
# per case, the ratio of the whole-table repaint to the game's, and the paints per tick; for the
# input, "input <platform>-level7-click|key median_ms=... min_ms=... max_ms=..." and the ratio.
set -euo pipefail
script=$(realpath "$0")
cd "$(dirname "$script")/../.."
inner=false
if [[ ${1:-} == --inner ]]; then
    inner=true
    shift
fi
build=${1:-build/bench}
ticks=${TICKS:-50}
play_ticks=${PLAY_TICKS:-150}
bin=$build/bench/tick/tick_bench

if ! $inner; then
    [[ -f $build/CMakeCache.txt ]] || cmake --preset bench >/dev/null
    cmake --build "$build" --target tick_bench >/dev/null
fi

measure() {
    local platform=$1
    "$bin" 7 "$ticks" "$platform-level7" 2>/dev/null
    "$bin" 14 "$ticks" "$platform-100ms" 2>/dev/null
    "$bin" 7 "$play_ticks" "$platform-level7" play 2>/dev/null
    "$bin" 14 "$play_ticks" "$platform-100ms" play 2>/dev/null
    "$bin" 7 "$ticks" "$platform-level7" counter 2>/dev/null
    "$bin" 14 "$ticks" "$platform-100ms" counter 2>/dev/null
    "$bin" 7 "$ticks" "$platform-level7" input 2>/dev/null
}

if $inner; then
    measure xcb
    exit
fi

echo "== load before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== offscreen platform, $ticks ticks of each kind, $play_ticks of play"
QT_QPA_PLATFORM=offscreen measure offscreen
if command -v xvfb-run >/dev/null; then
    echo "== X server (xvfb-run), $ticks ticks of each kind, $play_ticks of play"
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash "$script" --inner "$build"
fi
echo "== load after: $(cut -d' ' -f1-3 /proc/loadavg)"
