#!/usr/bin/env bash
# The game started where it cannot show its table says why in one line on standard error and
# ends with status 1, never with an abort; on a display it can use, its window opens.
#   bad_display.sh CASE FLUMO [EMULATOR...]
# CASE: no-display, x11-not-answering, wayland-not-answering, unknown-platform, scale-zero,
# scale-negative, long-argument, 8-bit, 16-bit. The last two need Xvfb (and xdotool for 16-bit):
# without them the case is skipped (status 77). A game built for another processor runs under the
# EMULATOR command given (qemu-user for arm64).
set -uo pipefail
case_name=$1 flumo=$2
shift 2
emulator=("$@")

# shellcheck source=tests/harness/harness.sh
source "$(dirname "$0")/../harness/harness.sh"
harness_begin "bad display: $case_name"

# Runs the game in an environment of only the given variables, with the arguments in $arguments;
# the sanitizers' options come along. A game that opens its window instead of ending is ended
# after a minute (status 124).
arguments=()
run() {
    status=0
    timeout -k 5 60 env -i ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} \
        ${UBSAN_OPTIONS:+UBSAN_OPTIONS=$UBSAN_OPTIONS} HOME="$work/own" "$@" ${emulator[@]+"${emulator[@]}"} "$flumo" \
        ${arguments[@]+"${arguments[@]}"} >"$work/out" 2>"$work/err" || status=$?
}

# The game ended with 1 and printed exactly one line, on standard error, matching $1.
expect_refusal() {
    local err lines
    err=$(cat "$work/err")
    lines=$(wc -l <"$work/err")
    echo "exit $status: $err"
    [ "$status" = 1 ] || stop "exit status $status, not 1"
    [ ! -s "$work/out" ] || stop "it wrote to standard output: $(cat "$work/out")"
    [ "$lines" = 1 ] || stop "$lines lines on standard error, not one"
    grep -q "^flumo: $1" <<<"$err" || stop "the line does not say: flumo: $1"
}

# A display number that no X server holds.
free_display() {
    local n
    for n in $(seq 140 199); do
        # A server in another root of this machine shows only by its abstract socket.
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ] \
            && ! grep -q "/tmp/.X11-unix/X$n\$" /proc/net/unix; then
            echo "$n"
            return 0
        fi
    done
    return 1
}

# Xvfb with a screen of the given depth; sets $display.
xvfb_of_depth() {
    command -v Xvfb >/dev/null || skip "no Xvfb"
    start_xvfb "1024x768x$1"
    display=$DISPLAY
}

case $case_name in
no-display)
    run
    expect_refusal "no display found: set DISPLAY or WAYLAND_DISPLAY, or QT_QPA_PLATFORM$"
    ;;
x11-not-answering)
    display=$(free_display) || stop "a free display number"
    run DISPLAY=":$display"
    expect_refusal "cannot open the display (DISPLAY=:$display): set DISPLAY"
    ;;
wayland-not-answering)
    mkdir -m 700 "$work/runtime"
    run QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=flumo-none XDG_RUNTIME_DIR="$work/runtime"
    # Without Qt's Wayland plugin there is no compositor to fail to reach: the game names the
    # plugin as unknown instead (the unknown-platform case).
    grep -q '^flumo: unknown platform plugin "wayland"' "$work/err" && skip "no Wayland platform plugin"
    expect_refusal "cannot open the display (QT_QPA_PLATFORM=wayland, WAYLAND_DISPLAY=flumo-none)"
    ;;
unknown-platform)
    # The display answers; the platform plugin asked for is not there.
    run QT_QPA_PLATFORM=bogus
    expect_refusal 'unknown platform plugin "bogus" (QT_QPA_PLATFORM=bogus); available platform plugins are: .*offscreen'
    ;;
scale-zero | scale-negative)
    # The window would have no size: it would never show, and the game would idle for ever.
    factor=0
    [ "$case_name" = scale-negative ] && factor=-1
    run QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$factor
    expect_refusal "QT_SCALE_FACTOR=$factor would make the table no size at all"
    ;;
long-argument)
    # A display named by 100 kB on the command line is cut in the line that names it.
    display=$(free_display) || stop "a free display number"
    long=":$display$(printf '%0100000d' 0)"
    arguments=(-display "$long")
    run
    expect_refusal "cannot open the display (-display :${display}0*\\.\\.\\.): set DISPLAY"
    bytes=$(wc -c <"$work/err")
    [ "$bytes" -lt 200 ] || stop "the line is $bytes bytes long"
    ;;
8-bit)
    xvfb_of_depth 8
    run DISPLAY="$display"
    expect_refusal "the display has too few colours: 8 bits per pixel"
    ;;
16-bit)
    # The least depth the table is drawn at: the window opens.
    command -v xdotool >/dev/null || skip "no xdotool"
    xvfb_of_depth 16
    start "$work/err" env -i ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} HOME="$work/own" \
        DISPLAY="$display" ${emulator[@]+"${emulator[@]}"} "$flumo"
    game=$started_pid
    # Slow under the sanitizers: a minute for the window.
    x11_window '^FLUMO$' 60 "$game" >/dev/null \
        || stop "a FLUMO window on a 16-bit display" "$work/err"
    stop_processes "$game"
    wait "$game" 2>/dev/null
    grep -q 'QPainter' "$work/err" && stop "painter warnings: $(head -n 3 "$work/err")"
    echo "the FLUMO window opened on a 16-bit display"
    ;;
*)
    stop "unknown case $case_name"
    ;;
esac
