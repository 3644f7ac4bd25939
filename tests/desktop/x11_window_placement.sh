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
#     area, so its title bar and menus can be reached;
#   - at 100, 125, 150, 175 and 200 % (QT_SCALE_FACTOR), the screen shows the table card for card
#     in the pictures drawn for that scale, read off a screenshot by the snapshot tool.
# Usage: tests/desktop/x11_window_placement.sh [BUILD]   (default build/$FLUMO_PRESET, ci unless
#        set, built here). Needs Xvfb, openbox, xdotool, xprop and xwininfo; exits 77 without
#        them, 1 when a check fails.
set -uo pipefail

# shellcheck source=tests/harness/harness.sh
source "$(dirname "$0")/../harness/harness.sh"
for tool in Xvfb openbox xdotool xprop xwininfo import; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (xvfb, openbox, xdotool, x11-utils, imagemagick)"
done
harness_begin "X11 windows check" "${1:-}" "${FLUMO_INSTALLED[@]}"
install_game
start_xvfb 1280x1024x24
start_openbox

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

# frame_settled ID: the window manager has framed the window and published its frame extents.
frame_settled() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }

start_game() { # start_game NAME [VAR=value...]: the installed game as an X session starts it
    local name=$1
    shift
    start "$work/game-$name.log" env -u WAYLAND_DISPLAY "$@" HOME="$work/own" \
        XDG_RUNTIME_DIR="$work/own" "$game"
    game_pid=$started_pid
    table=$(x11_window '^FLUMO$' 20 "$game_pid") || stop "the table window appears" "$work/game-$name.log"
    wait_for 5 frame_settled "$table" || stop "openbox frames the table window" "$work/openbox.log"
}

# The window manager re-places a window once it has framed it: the checks wait for the place
# they expect, and judge the frame where it then is.
table_centred() { same_centre "$(frame "$table")" "$workarea"; }
about_centred() { same_centre "$(frame "$about")" "$table_frame"; }
menu_open() { [ "$(xdotool search --onlyvisible --class flumo | wc -l)" -gt 1 ]; }
stacking() { xprop -root -notype _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
table_on_top() { [ "$(stacking | awk '{print $NF}')" = "$(printf '0x%x' "$table")" ]; }
inside_workarea() {
    local fx fy wx wy
    read -r fx fy _ _ < <(frame "$table")
    read -r wx wy _ _ <<<"$workarea"
    [ "$fx" -ge "$wx" ] && [ "$fy" -ge "$wy" ]
}

stop_game() {
    kill "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
}

echo "== screen 1280x1024, work area $workarea"
start_game plain
wait_for 5 table_centred
table_frame=$(frame "$table")
echo "   table frame: $table_frame"
check "the table's frame is centred in the work area" same_centre "$table_frame" "$workarea"
table_state=$(xprop -id "$table" -notype _NET_WM_STATE)
check "the table has a task-bar entry (${table_state})" \
    test -z "$(echo "$table_state" | grep SKIP_TASKBAR)"

xdotool windowactivate --sync "$table" >/dev/null 2>&1
xdotool key --clearmodifiers alt+h
wait_for 5 menu_open || fail "Alt+H opens the Help menu"
xdotool key --clearmodifiers a
if about=$(x11_window '^About FLUMO$') && wait_for 5 frame_settled "$about"; then
    # The box is placed over the table once it is framed.
    wait_for 5 about_centred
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
    wait_for 5 table_on_top
    echo "   stacking, bottom to top, after activating the table: $(stacking)"
    check "the table can be raised above the About box" table_on_top
else
    fail "Help > About Flumo opens the About box"
fi
stop_game

echo "== the table at three times its size (QT_SCALE_FACTOR=3)"
start_game big QT_SCALE_FACTOR=3
wait_for 5 inside_workarea
big_frame=$(frame "$table")
echo "   table frame: $big_frame"
check "the table's title bar and menus start inside the work area" inside_workarea
stop_game

# The table read off the screen: the first picture after the window shows may still be the
# window manager's, so the reading is tried until the table reads or the time is up.
table_reads() { screenshot "$1" && read_table "$1"; }
for scale in 1 1.25 1.5 1.75 2; do
    echo "== the table at QT_SCALE_FACTOR=$scale, read off the screen"
    start_game "scale-$scale" QT_SCALE_FACTOR="$scale"
    xdotool windowactivate --sync "$table" >/dev/null 2>&1
    if wait_for 5 table_reads "table-$scale"; then
        show_cards
        check "the table reads card for card at $scale, in the pictures drawn for $scale" \
            grep -q "(pictures at ${scale}x)" <<<"$cards"
    else
        show_cards
        fail "the table reads card for card at $scale ($snapshot --check-screen $shots/table-$scale.png)"
    fi
    stop_game
done

finish_checks "$checks_name"
