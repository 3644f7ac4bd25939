#!/usr/bin/env bash
# Plays the table as a player would, under an X server with a window manager (Xvfb and openbox),
# with xdotool's mouse and keys, and checks from screenshots of the player's draw pile:
#  - once a click on the Spit button has spat (and hidden the button), Space, Return and the
#    keypad's Enter spit no more;
#  - in the same session, keys do reach the window: Alt+G then opens the Game menu on the screen
#    (so the rows above are not passed by keys that went nowhere);
#  - after Game > Deal, a double-click on the player's draw pile spits once.
# Only a spit (or a deal) changes the player's draw pile, so the computer's moves, which may
# come at any time once the timers run, cannot disturb the checks. The pile counters are
# shown for information only, for the same reason.
# Usage: tools/check_input_x11.sh [BUILD]   (default build/$FLUMO_PRESET, ci unless set, built
#        here). FLUMO_CHECK_KEEP=<folder> keeps the pictures it compared. Exits 1 when a check
#        fails, 77 when a tool it needs is missing.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/checks.sh"
source "$here/flumo_program.sh"
checks_name="Input check"

if [ -z "${FLUMO_CHECK_INSIDE_X:-}" ]; then
    for tool in xvfb-run xauth Xvfb dbus-run-session openbox xdotool xwininfo import compare; do
        command -v "$tool" >/dev/null \
            || skip "$tool is not installed (xvfb, xauth, dbus, openbox, xdotool, x11-utils, imagemagick)"
    done
    build=$(flumo_build_dir "${1:-}") || stop "the build"
    # A session bus of its own, which ends with the run.
    FLUMO_CHECK_INSIDE_X=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
        dbus-run-session -- "$0" "$build/ui/flumo"
fi
flumo=$1
unset QT_QPA_PLATFORM WAYLAND_DISPLAY # the game on this X server, as an X session starts it

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
"$flumo" >"$work/flumo.log" 2>&1 &
pids+=($!)

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^FLUMO$' | head -1)
[ -n "$window" ] || stop "the table window appears" "$work/flumo.log"
sleep 1
geometry=$(xwininfo -id "$window")
field() { sed -n "s/^ *$1: *\(-\?[0-9]*\).*/\1/p" <<<"$geometry"; }
# The table is the window's client area below the menu bar: 574 x 374.
ox=$(field "Absolute upper-left X")
oy=$(($(field "Absolute upper-left Y") + $(field "Height") - 374))
echo "table at $ox,$oy on the screen"

# A picture of a stretch of the table: shot <name> <x> <y> <w> <h>
shot() {
    import -window root -crop "$4x$5+$((ox + $2))+$((oy + $3))" +repage "$work/$1.png"
}
same() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" = 0 ]; }
differ() { ! same "$1" "$2"; }
# The player's draw pile: every picture of it, whole or as its 2-pixel edge.
pile() { shot "$1" 476 200 76 170; }
counters() {
    shot "$1-left" 104 140 33 33
    shot "$1-right" 304 140 33 33
}
point() { xdotool mousemove $((ox + $1)) $((oy + $2)); }

pile dealt
counters dealt

point 200 236
xdotool click 1
sleep 0.2
pile spat
counters spat
check "a click on the Spit button spits: the player's draw pile lost a card" differ dealt spat

before=spat
for key in space Return KP_Enter; do
    xdotool key "$key"
    sleep 0.2
    pile "$key"
    counters "$key"
    check "$key with the Spit button hidden leaves the player's draw pile as it was" \
        same "$before" "$key"
    if same "$before-right" "$key-right" && same "$before-left" "$key-left"; then
        echo "      both pile counters unchanged after $key"
    else
        echo "      a pile counter changed after $key (a computer move, or a spit)"
    fi
    before=$key
done

# The key rows above pass as well when keys go nowhere: show that they reach the window. Alt+G
# opens the Game menu, a window of its own (override-redirect, as menus are) over the table.
windows() { xdotool search --onlyvisible --class flumo | sort; }
before_menu=$(windows)
import -window root "$work/before-menu.png"
xdotool key alt+g
sleep 0.3
menu=$(comm -13 <(echo "$before_menu") <(windows) | head -n 1)
if [ -n "$menu" ] && xwininfo -id "$menu" | grep -q 'Override Redirect State: yes'; then
    mx=$(xwininfo -id "$menu" | sed -n 's/^ *Absolute upper-left X: *//p')
    my=$(xwininfo -id "$menu" | sed -n 's/^ *Absolute upper-left Y: *//p')
    mw=$(xwininfo -id "$menu" | sed -n 's/^ *Width: *//p')
    mh=$(xwininfo -id "$menu" | sed -n 's/^ *Height: *//p')
    import -window root -crop "${mw}x$mh+$mx+$my" +repage "$work/menu.png"
    convert "$work/before-menu.png" -crop "${mw}x$mh+$mx+$my" +repage "$work/under-menu.png"
    check "Alt+G opens the Game menu, ${mw}x$mh at $mx,$my, drawn on the screen: keys reach the window" \
        differ under-menu menu
else
    fail "Alt+G opened no menu: keys do not reach the window"
fi
xdotool key Escape
sleep 0.3

# Game > Deal, then time for the table watch to bring the Spit button back.
xdotool key alt+g
sleep 0.3
xdotool key d
sleep 1.5
pile redealt
check "Game > Deal gives the player 26 cards again" same dealt redealt

point 514 250
xdotool click --repeat 2 --delay 80 1
sleep 0.3
pile double
check "a double-click on the player's draw pile spits" differ redealt double
check "... once, not twice: the pile lost one card" same spat double
if [ -n "${FLUMO_CHECK_KEEP:-}" ]; then
    mkdir -p "$FLUMO_CHECK_KEEP"
    cp "$work"/*.png "$FLUMO_CHECK_KEEP"
fi

finish_checks "Input check"
