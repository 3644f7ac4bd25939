#!/usr/bin/env bash
# Runs the game on its own Xvfb under a real window manager (openbox) and checks, as a player
# would see them, where its windows open and how the window manager treats the About box:
#   - the table window's frame, title bar included, is centred in the screen's work area;
#   - Help > About Flumo, chosen with the keyboard, opens the About box with its frame centred
#     over the table's frame;
#   - the About box asks for no task-bar entry (_NET_WM_STATE_SKIP_TASKBAR) and the table does
#     not; the box is a dialog, not modal, not owned by the table, and the table can be raised
#     above it;
#   - at three times the size on a 1280x1024 screen, the table's frame starts inside the work
#     area, so its title bar and menus can be reached.
# Usage: tools/check_x11_windows.sh [BUILD]   (default build/$FLUMO_PRESET, ci unless set,
#        built here). Needs Xvfb, openbox, xdotool, xprop and xwininfo; exits 77 without them,
#        1 when a check fails.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/checks.sh"
source "$here/flumo_program.sh"
checks_name="X11 windows check"
for tool in Xvfb openbox xdotool xprop xwininfo; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (xvfb, openbox, xdotool, x11-utils)"
done
build=$(flumo_build_dir "${1:-}") || stop "the build"
game=$build/ui/flumo
[ -x "$game" ] || stop "no game at $game"

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: Xvfb picks a free number and writes it to the descriptor.
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
[ "$DISPLAY" != ":" ] || stop "Xvfb starts" "$work/xvfb.log"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

# Waits for a mapped window whose title matches, and prints its id.
window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Prints "x y width height" of the frame around a window: its client area grown by the frame
# extents that the window manager publishes (left, right, top, bottom).
frame() {
    local x y w h l r t b
    x=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $4}')
    w=$(xwininfo -id "$1" | awk '/Width:/ {print $2}')
    h=$(xwininfo -id "$1" | awk '/Height:/ {print $2}')
    read -r l r t b < <(xprop -id "$1" -notype _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo "$((x - ${l:-0})) $((y - ${t:-0})) $((w + ${l:-0} + ${r:-0})) $((h + ${t:-0} + ${b:-0}))"
}

# True when two rectangles ("x y w h") have the same centre, within half a pixel.
same_centre() {
    local ax ay aw ah bx by bw bh
    read -r ax ay aw ah <<<"$1"
    read -r bx by bw bh <<<"$2"
    local dx=$((2 * ax + aw - 2 * bx - bw)) dy=$((2 * ay + ah - 2 * by - bh))
    [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]
}

workarea=$(xprop -root -notype _NET_WORKAREA | sed 's/.*= //; s/,//g' | cut -d' ' -f1-4)

start_game() { # start_game [VAR=value...]
    env -u WAYLAND_DISPLAY "$@" HOME="$work" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=xcb "$game" \
        >>"$work/game.log" 2>&1 &
    game_pid=$!
    pids+=("$game_pid")
    table=$(window '^FLUMO$') || stop "the table window appears" "$work/game.log"
    # The window is placed again once the window manager has framed it.
    sleep 0.5
}

stop_game() {
    kill "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
}

echo "== screen 1280x1024, work area $workarea"
start_game
table_frame=$(frame "$table")
echo "   table frame: $table_frame"
check "the table's frame is centred in the work area" same_centre "$table_frame" "$workarea"
table_state=$(xprop -id "$table" -notype _NET_WM_STATE)
check "the table has a task-bar entry (${table_state})" \
    test -z "$(echo "$table_state" | grep SKIP_TASKBAR)"

xdotool windowactivate --sync "$table" >/dev/null 2>&1
xdotool key --clearmodifiers alt+h
sleep 0.3
xdotool key --clearmodifiers a
if about=$(window '^About FLUMO$'); then
    sleep 0.5
    about_frame=$(frame "$about")
    echo "   About box frame: $about_frame"
    check "the About box's frame is centred over the table's frame" \
        same_centre "$about_frame" "$table_frame"
    about_state=$(xprop -id "$about" -notype _NET_WM_STATE)
    about_type=$(xprop -id "$about" -notype _NET_WM_WINDOW_TYPE)
    about_owner=$(xprop -id "$about" WM_TRANSIENT_FOR)
    echo "   About box: $about_state; $about_type; $about_owner"
    echo "   table window id: $(printf '0x%x' "$table")"
    check "the About box asks for no task-bar entry" \
        test -n "$(echo "$about_state" | grep _NET_WM_STATE_SKIP_TASKBAR)"
    check "the About box is not modal" test -z "$(echo "$about_state" | grep MODAL)"
    check "the About box is a dialog" test -n "$(echo "$about_type" | grep DIALOG)"
    check "the About box is not owned by the table" \
        test -z "$(echo "$about_owner" | grep -i "$(printf '0x%x' "$table")\$")"
    xdotool windowactivate --sync "$table" >/dev/null 2>&1
    sleep 0.3
    stacking=$(xprop -root -notype _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
    echo "   stacking, bottom to top, after activating the table: $stacking"
    check "the table can be raised above the About box" \
        test "$(echo "$stacking" | awk '{print $NF}')" = "$(printf '0x%x' "$table")"
else
    check "Help > About Flumo opens the About box" false
fi
stop_game

echo "== the table at three times its size (QT_SCALE_FACTOR=3)"
start_game QT_SCALE_FACTOR=3
big_frame=$(frame "$table")
echo "   table frame: $big_frame"
read -r fx fy _ _ <<<"$big_frame"
read -r wx wy _ _ <<<"$workarea"
check "the table's title bar and menus start inside the work area" \
    test "$fx" -ge "$wx" -a "$fy" -ge "$wy"
stop_game

finish_checks "X11 windows check"
