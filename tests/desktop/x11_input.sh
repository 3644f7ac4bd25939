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
# Where each element lies on the table comes from the game (table_snapshot --geometry), where the
# table lies on the screen from the snapshot tool's reading of a screenshot.
# Usage: tests/desktop/x11_input.sh [BUILD]   (default build/$FLUMO_PRESET, ci unless set, built
#        here). FLUMO_CHECK_KEEP=<folder> keeps the pictures it compared. Exits 1 when a check
#        fails, 77 when a tool it needs is missing.
set -uo pipefail
# shellcheck source=tests/harness/harness.sh
source "$(dirname "$0")/../harness/harness.sh"
for tool in Xvfb dbus-run-session openbox xdotool xwininfo import convert compare; do
    command -v "$tool" >/dev/null \
        || skip "$tool is not installed (xvfb, dbus, openbox, xdotool, x11-utils, imagemagick)"
done
harness_begin "Input check" "${1:-}" "${FLUMO_INSTALLED[@]}" table_snapshot
[ -x "$snapshot" ] || stop "the build has the snapshot tool ($snapshot)"
install_game
start_xvfb 1280x1024x24
start_openbox

# The installed game as an X session starts it, with a session bus of its own that ends with it.
start "$work/game.log" env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY HOME="$work/own" \
    XDG_RUNTIME_DIR="$work/own" dbus-run-session -- "$game"
x11_window '^FLUMO$' 20 "$started_pid" >/dev/null || stop "the table window appears" "$work/game.log"
xdotool mousemove 0 0
table_shown() { screenshot dealt && read_table dealt; }
wait_for 10 table_shown || stop "the screen shows the table with the game's cards: $cards"
pass "the table window is up, its table at $table_x,$table_y on the screen"

# The player's draw pile, its stack of backs as dealt.
draw_pile() { crop "$2-pile" "$1" BDeckImage; }
counters() {
    crop "$1-left" "$1" lscorex
    crop "$1-right" "$1" rscorex
}
shot() { # shot NAME: a screenshot, and the draw pile and the counters out of it
    screenshot "$1" || stop "a screenshot of the screen" "$work/game.log"
    draw_pile "$1" "$1"
    counters "$1"
}
pile_changed() { shot "$2" && differ "$1-pile" "$2-pile"; }
pile_back() { shot "$2" && same "$1-pile" "$2-pile"; }
spit_bar_shown() { shot "$1" && read_table "$1" && grep -qx "Spit bar: shown" <<<"$cards"; }
# shellcheck disable=SC2046 # x and y
point() { xdotool mousemove $(centre "$1"); }

shot dealt

point SpitACard
xdotool click 1
# The key rows below need the Spit button hidden by a spit.
wait_for 5 pile_changed dealt spat
require "a click on the Spit button spits: the player's draw pile lost a card" differ dealt-pile spat-pile

before=spat
for key in space Return KP_Enter; do
    xdotool key "$key"
    # A key that spat would have done so at once: half a second to see that it does not.
    observe 0.5
    shot "$key"
    check "$key with the Spit button hidden leaves the player's draw pile as it was" \
        same "$before-pile" "$key-pile"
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
new_window() { comm -13 <(echo "$before_menu") <(windows) | head -n 1; }
menu_up() { [ -n "$(new_window)" ]; }
menu_gone() { [ -z "$(new_window)" ]; }
before_menu=$(windows)
import -window root "$work/before-menu.png"
xdotool key alt+g
if wait_for 5 menu_up && menu=$(new_window) \
    && xwininfo -id "$menu" | grep -q 'Override Redirect State: yes'; then
    mx=$(xwininfo -id "$menu" | sed -n 's/^ *Absolute upper-left X: *//p')
    my=$(xwininfo -id "$menu" | sed -n 's/^ *Absolute upper-left Y: *//p')
    mw=$(xwininfo -id "$menu" | sed -n 's/^ *Width: *//p')
    mh=$(xwininfo -id "$menu" | sed -n 's/^ *Height: *//p')
    menu_drawn() {
        import -window root -crop "${mw}x$mh+$mx+$my" +repage "$work/menu.png"
        convert "$work/before-menu.png" -crop "${mw}x$mh+$mx+$my" +repage "$work/under-menu.png"
        differ under-menu menu
    }
    wait_for 5 menu_drawn
    check "Alt+G opens the Game menu, ${mw}x$mh at $mx,$my, drawn on the screen: keys reach the window" \
        menu_drawn
else
    fail "Alt+G opened no menu: keys do not reach the window"
fi
xdotool key Escape
wait_for 5 menu_gone || stop "Escape closes the Game menu"

# Game > Deal; the table watch then brings the Spit button back.
xdotool key alt+g
wait_for 5 menu_up || stop "Alt+G opens the Game menu again"
xdotool key d
wait_for 5 pile_back dealt redealt
check "Game > Deal gives the player 26 cards again" same dealt-pile redealt-pile
wait_for 5 spit_bar_shown spit-back || stop "the Spit button is back after the deal"

# Anywhere on the player's draw pile.
point BDeckImage
xdotool click --repeat 2 --delay 80 1
wait_for 5 pile_changed redealt double
check "a double-click on the player's draw pile spits" differ redealt-pile double-pile
# A second spit would follow the first at once: half a second to see that none does.
observe 0.5
shot double
check "... once, not twice: the pile lost one card" same spat-pile double-pile
if [ -n "${FLUMO_CHECK_KEEP:-}" ]; then
    cp "$work"/*.png "$FLUMO_CHECK_KEEP"
fi

finish_checks "$checks_name"
