#!/usr/bin/env bash
# Runs FLUMO natively on Wayland, under Weston's headless back end, and checks it as a player
# would meet it: the installed game, left to choose Qt's platform by itself, opens its window
# with our app id and title and shows the table with its cards (read off the screenshot by
# table_snapshot --check-screen); then tests/ui/wayland_check plays a spit and a
# card play through the real window, opens a refused spit's modal message and the About box, and
# finds each of them, pixel for pixel, in the compositor's screenshots.
# Reads the protocol trace of libwayland before 1.23 (xdg_toplevel@15.set_app_id) and from 1.23
# on (xdg_toplevel#15.set_app_id); finds Qt's Wayland plugin under its name before Qt 6.11
# (libqwayland-generic.so) and from 6.11 on (libqwayland.so).
# Usage: tests/desktop/wayland_native.sh [BUILD]   (a build holding flumo, wayland_check,
#        table_snapshot; default build/$FLUMO_PRESET, ci unless set, built here).
#        FLUMO_CHECK_KEEP=<folder> keeps the screenshots. Prints every check; exits 1 when any
#        fails, 77 when a tool it needs is missing.
set -uo pipefail

# shellcheck source=tests/harness/harness.sh
source "$(dirname "$0")/../harness/harness.sh"
for tool in weston weston-screenshooter; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (weston)"
done
plugin=$(qt_wayland_plugin) || skip "Qt's Wayland platform (qt6-wayland) is not installed"

harness_begin "Wayland check" "${1:-}" "${FLUMO_INSTALLED[@]}" wayland_check table_snapshot
driver=$build/tests/ui/wayland_check
for program in "$driver" "$snapshot"; do
    [ -x "$program" ] || stop "the build has $program (a build with the tests)"
done
install_game
echo "== the game installed from $build into $work/installed; Qt's plugin $plugin"

echo "== Weston $(weston --version | cut -d' ' -f2), headless, pixman renderer"
start_weston
pass "the compositor listens on $WAYLAND_DISPLAY"
# A Wayland session as a desktop sets it up; Qt chooses its platform from it.
export XDG_SESSION_TYPE=wayland
unset QT_QPA_PLATFORM DISPLAY # no X server to fall back on

echo "== the game itself, as the desktop starts it"
start "$work/client.log" env WAYLAND_DEBUG=1 "$game"
game_pid=$started_pid
first_frame() {
    grep -q 'wl_surface[@#][0-9]*\.commit()' "$work/client.log" 2>/dev/null \
        && grep -q 'set_app_id' "$work/client.log"
}
wait_for -p "$game_pid" 10 first_frame
if grep -q "xdg_toplevel[@#][0-9]*\.set_app_id(\"$app_id\")" "$work/client.log"; then
    pass "the window's app id is $app_id"
else
    fail "the window's app id: $(grep -o 'set_app_id([^)]*)' "$work/client.log" || echo none)"
fi
if grep -q 'xdg_toplevel[@#][0-9]*\.set_title("FLUMO")' "$work/client.log"; then
    pass "the window's title is FLUMO"
else
    fail "the window's title: $(grep -o 'set_title([^)]*)' "$work/client.log" || echo none)"
fi
if grep -q 'xdg_toplevel[@#][0-9]*\.configure(' "$work/client.log"; then
    pass "the compositor configured the window as a toplevel"
else
    fail "the compositor never configured the window"
fi
# The snapshot tool finds the table in the picture and reads every card off it, once the
# compositor shows the first frame.
table_shown() { screenshot table && read_table table; }
if wait_for -p "$game_pid" 10 table_shown || [ -s "$shots/table.png" ]; then
    if read_table table; then
        pass "the screen shows the table with the game's cards ($shots/table.png):"
    else
        fail "the screen does not show the table with the game's cards ($shots/table.png):"
    fi
    show_cards
else
    fail "no screenshot of the table"
fi
if kill -0 "$game_pid" 2>/dev/null; then
    pass "the game is still running"
else
    fail "the game ended early:"
    grep -v '^\[' "$work/client.log" | tail -n 20
fi
stop_processes "$game_pid"
wait "$game_pid" 2>/dev/null

echo "== playing through the real window ($driver)"
WAYLAND_DEBUG=1 timeout 120 "$driver" "$shots" 2>"$work/driver.log"
driver_status=$?
if [ "$driver_status" -ne 0 ]; then
    fail "the play through the window (exit $driver_status)"
    grep -v '^\[' "$work/driver.log" | tail -n 20
fi
# The table the driver played, read off the screen: both centre piles show a card.
if read_table played && ! grep -q 'left pile: empty\|right pile: empty' <<<"$cards"; then
    pass "after the spit and the play the screen shows cards on both centre piles ($shots/played.png):"
else
    fail "after the spit and the play the screen shows no card on a centre pile ($shots/played.png):"
fi
show_cards
# The message box is a child toplevel of the table; the About box an independent one.
if grep -q 'xdg_toplevel[@#][0-9]*\.set_parent(xdg_toplevel[@#]' "$work/driver.log"; then
    pass "the message box is a child window of the table (xdg_toplevel.set_parent)"
else
    fail "the message box was not made a child window of the table"
fi
echo "     screenshots in $shots: $(cd "$shots" && echo ./*.png)"

finish_checks "$checks_name"
