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
# Usage: tools/check_wayland.sh [BUILD]   (a build holding flumo, wayland_check, table_snapshot;
#        default build/$FLUMO_PRESET, ci unless set, built here). FLUMO_CHECK_KEEP=<folder>
#        keeps the screenshots. Prints every check; exits 1 when any fails, 77 when a tool it
#        needs is missing.
set -uo pipefail

here=$(dirname "$0")
source "$here/checks.sh"
source "$here/flumo_program.sh"
checks_name="Wayland check"
app_id=io.github.flumogame.flumo

for tool in weston weston-screenshooter; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (weston)"
done
plugin=$(find /usr/lib -path '*qt6/plugins/platforms/*' \( -name libqwayland-generic.so \
    -o -name libqwayland.so \) -print -quit)
[ -n "$plugin" ] || skip "Qt's Wayland platform (qt6-wayland) is not installed"

build=$(flumo_build_dir "${1:-}" "${FLUMO_INSTALLED[@]}" wayland_check table_snapshot) \
    || stop "the build"
driver=$build/tests/ui/wayland_check
snapshot=$build/tools/table_snapshot/table_snapshot
for program in "$driver" "$snapshot"; do
    [ -x "$program" ] || stop "no $program (a build with the tests)"
done

# A private runtime folder: the compositor's socket and everything of this run live there alone.
runtime=$(mktemp -d /tmp/flumo-wayland.XXXXXX)
chmod 700 "$runtime"
shots=${FLUMO_CHECK_KEEP:-$runtime/shots}
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)
weston_pid=
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$runtime
export WAYLAND_DISPLAY=flumo-check
# A Wayland session as a desktop sets it up; Qt chooses its platform from it.
export XDG_SESSION_TYPE=wayland
unset QT_QPA_PLATFORM DISPLAY # no X server to fall back on

game=$(flumo_install "$build" "$runtime/installed") || stop "the install"
echo "== the game installed from $build into $runtime/installed; Qt's plugin $plugin"

echo "== Weston $(weston --version | cut -d' ' -f2), headless, pixman renderer"
# Weston 12 names its renderer with --renderer, Weston 10 and 11 with --use-pixman.
renderer=--use-pixman
weston --help 2>&1 | grep -q -- '--renderer=' && renderer=--renderer=pixman
# --debug lets our own clients use the screenshooter; the socket is ours alone.
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 "$renderer" \
    --width=1024 --height=768 --debug >"$runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$runtime/$WAYLAND_DISPLAY" ] && break
    sleep 0.1
done
if [ -S "$runtime/$WAYLAND_DISPLAY" ]; then
    pass "the compositor listens on $WAYLAND_DISPLAY"
else
    stop "the compositor starts" "$runtime/weston.log"
fi

# Takes a picture of the whole output into $shots/$1.png.
screenshot() {
    local taken
    rm -f "$shots"/wayland-screenshot-*.png
    (cd "$shots" && weston-screenshooter) || return 1
    taken=$(find "$shots" -maxdepth 1 -name 'wayland-screenshot-*.png' -print -quit)
    [ -n "$taken" ] && mv "$taken" "$shots/$1.png"
}

echo "== the game itself, as the desktop starts it"
WAYLAND_DEBUG=1 "$game" 2>"$runtime/client.log" &
game_pid=$!
for _ in $(seq 100); do
    grep -q 'wl_surface[@#][0-9]*\.commit()' "$runtime/client.log" 2>/dev/null \
        && grep -q 'set_app_id' "$runtime/client.log" && break
    sleep 0.1
done
sleep 1 # let the compositor show the first frame
if grep -q "xdg_toplevel[@#][0-9]*\.set_app_id(\"$app_id\")" "$runtime/client.log"; then
    pass "the window's app id is $app_id"
else
    fail "the window's app id: $(grep -o 'set_app_id([^)]*)' "$runtime/client.log" || echo none)"
fi
if grep -q 'xdg_toplevel[@#][0-9]*\.set_title("FLUMO")' "$runtime/client.log"; then
    pass "the window's title is FLUMO"
else
    fail "the window's title: $(grep -o 'set_title([^)]*)' "$runtime/client.log" || echo none)"
fi
if grep -q 'xdg_toplevel[@#][0-9]*\.configure(' "$runtime/client.log"; then
    pass "the compositor configured the window as a toplevel"
else
    fail "the compositor never configured the window"
fi
if screenshot table; then
    # The snapshot tool finds the table in the picture and reads every card off it.
    if cards=$("$snapshot" --check-screen "$shots/table.png" 2>&1); then
        pass "the screen shows the table with the game's cards ($shots/table.png):"
    else
        fail "the screen does not show the table with the game's cards ($shots/table.png):"
    fi
    sed 's/^/       /' <<<"$cards"
else
    fail "no screenshot of the table"
fi
if kill -0 "$game_pid" 2>/dev/null; then
    pass "the game is still running"
else
    fail "the game ended early:"
    grep -v '^\[' "$runtime/client.log" | tail -n 20
fi
kill "$game_pid" 2>/dev/null
wait "$game_pid" 2>/dev/null
game_pid=

echo "== playing through the real window ($driver)"
WAYLAND_DEBUG=1 timeout 120 "$driver" "$shots" 2>"$runtime/driver.log"
driver_status=$?
if [ "$driver_status" -ne 0 ]; then
    fail "the play through the window (exit $driver_status)"
    grep -v '^\[' "$runtime/driver.log" | tail -n 20
fi
# The table the driver played, read off the screen: both centre piles show a card.
if cards=$("$snapshot" --check-screen "$shots/played.png" 2>&1) \
    && ! grep -q 'left pile: empty\|right pile: empty' <<<"$cards"; then
    pass "after the spit and the play the screen shows cards on both centre piles ($shots/played.png):"
else
    fail "after the spit and the play the screen shows no card on a centre pile ($shots/played.png):"
fi
sed 's/^/       /' <<<"$cards"
# The message box is a child toplevel of the table; the About box an independent one.
if grep -q 'xdg_toplevel[@#][0-9]*\.set_parent(xdg_toplevel[@#]' "$runtime/driver.log"; then
    pass "the message box is a child window of the table (xdg_toplevel.set_parent)"
else
    fail "the message box was not made a child window of the table"
fi
echo "     screenshots in $shots: $(cd "$shots" && echo ./*.png)"

finish_checks "Wayland check"
