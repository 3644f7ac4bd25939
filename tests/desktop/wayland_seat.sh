#!/usr/bin/env bash
# Plays the installed FLUMO through a Wayland compositor's own seat, as a player's mouse and
# keyboard reach it: sway's headless back end, a virtual mouse plugged into its seat
# (tests/harness/wayland_pointer.py) and moved and pressed with `swaymsg seat - cursor`, keys
# typed with wtype's virtual keyboard. Qt picks its platform by itself. Checks, from grim's
# screenshots and sway's window tree:
#   - Alt+G opens the Game menu on the screen (a key reaches the game);
#   - a click on the yellow Spit bar spits: the player's draw pile and both centre piles change;
#   - a click on a fitting front card plays it: the player's front row and a centre pile change;
#   - a click on the draw pile while the player has a move opens the modal message, a window of
#     its own on the screen with the dialog's background and text; Enter closes it;
#   - Help > About (Alt+H, A) opens the About box, drawn on the screen.
# Sway will not run as root: as root, the compositor and the game run as the user nobody, and
# everything they read is copied into the run's own folder (the checkout may lie in root's
# home, which nobody may not enter). Where each element lies on the table comes from the game
# (table_snapshot --geometry), where the table lies on the screen from the snapshot tool's
# reading of a screenshot, and whether a card fits a pile from the game's own rule.
# Usage: tests/desktop/wayland_seat.sh [BUILD]   (default build/$FLUMO_PRESET, ci unless set,
#        built here). FLUMO_CHECK_KEEP=<folder> keeps the screenshots. Exits 1 when a check
#        fails, 77 when a tool it needs is missing.
set -uo pipefail

# shellcheck source=tests/harness/harness.sh
source "$(dirname "$0")/../harness/harness.sh"
need_sway

harness_begin "Wayland input check" "${1:-}" "${FLUMO_INSTALLED[@]}" table_snapshot
[ -x "$snapshot" ] || stop "the build has the snapshot tool ($snapshot)"
install_game
echo "== $(sway --version), headless, one 1024x768 output"
start_sway

# window TITLE: prints "x y width height" of the content of the game's window of that title.
window() {
    as_player swaymsg -r -t get_tree | /usr/bin/python3 -c '
import json, sys
def walk(node):
    if node.get("app_id") == sys.argv[1] and node.get("name") == sys.argv[2]:
        r, w = node["rect"], node["window_rect"]
        print(r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"])
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))' "$app_id" "$1"
}
windows_up() { [ "$(window "$1" | wc -l)" -eq "$2" ]; } # windows_up TITLE COUNT
wait_window() { wait_for 5 windows_up "$@"; }
shot() { screenshot "$1" || stop "grim takes a screenshot" "$work/sway.log"; }
cursor() { as_player swaymsg -q seat - cursor "$@"; }
click() { # click ELEMENT: presses and releases the left button over the middle of it
    # shellcheck disable=SC2046 # x and y
    cursor set $(centre "$1")
    cursor press button1
    cursor release button1
    park
}
# The pointer, drawn into the screenshots, rests in the screen's corner, off the window.
park() { cursor set 0 0; }
# stack_changed FROM NAME: a screenshot NAME whose player's draw pile differs from FROM's.
stack_changed() { shot "$2" && crop "$2-pile" "$2" BDeckImage && differ "$1-pile" "$2-pile"; }

echo "== the installed game ($game)"
start "$work/game.log" as_player "$game"
game_pid=$started_pid
wait_window FLUMO 1 || stop "the table window appears" "$work/game.log"
pass "the table window is up (app id $app_id)"
park
table_shown() { shot table && read_table table; }
if wait_for 10 table_shown; then
    pass "the screen shows the table with the game's cards at $table_x,$table_y (table.png):"
    show_cards
else
    show_cards
    stop "the screen shows the table with the game's cards (table.png)" "$work/game.log"
fi
# shellcheck disable=SC2086 # one element a word
crop table-pile table BDeckImage

# wtype plugs a keyboard into the seat for each call and pulls it out when it ends, which also
# closes any menu: the game is given time to take the keyboard before the keys, and a menu is
# photographed and answered within the same call.
wtype_keys() { as_player wtype -s 500 "$@"; }
wtype_keys -M alt g -m alt -s 1500 -k Escape &
keys=$!
menu_shown() { shot menu && crop menu-area menu RedImage_0 RedImage_1 && differ menu-area table-area; }
crop table-area table RedImage_0 RedImage_1
if wait_for 3 menu_shown; then
    pass "Alt+G opened the Game menu over the table (menu.png)"
else
    fail "Alt+G showed no menu: keys do not reach the game"
fi
wait "$keys"

# The play, the refused spit and its message below all need the centre piles a spit fills.
click SpitACard
spat() {
    wait_for 5 stack_changed table spat && read_table spat && [ "$(pile left)" != empty ] \
        && [ "$(pile right)" != empty ]
}
if spat; then
    pass "a click on the Spit bar spat: the player's draw pile changed, both centre piles show a card (spat.png):"
    show_cards
else
    show_cards
    stop "a click on the Spit bar spat no cards onto the screen's centre piles (spat.png)" "$work/game.log"
fi

# A click on each front card in turn until one is played, as the snapshot tool reads the
# player's front row off the screen before and after; with none to play, the Spit bar comes
# back and is clicked again.
front_card() { row "your front row" | sed -n "$(($1 + 1))p"; } # front_card COLUMN
card_left() { # card_left NAME COLUMN: the card of that column is no longer the one before
    shot "$1" && read_table "$1" && [ "$(front_card "$2")" != "$(sed -n "$(($2 + 1))p" <<<"$front_before")" ]
}
spit_bar_shown() { shot "$1" && read_table "$1" && grep -qx "Spit bar: shown" <<<"$cards"; }
played=
read_table spat
front_before=$(row "your front row")
for round in 1 2 3 4; do
    for column in 0 1 2 3 4; do
        click "BlueImage_$column"
        # A card that fits leaves its column at once: half a second to see it go.
        if wait_for 0.5 card_left "try-$round-$column" "$column"; then
            played=try-$round-$column
            break 2
        fi
    done
    wait_for 5 spit_bar_shown "respat-wait-$round"
    # shellcheck disable=SC2086 # one element a word
    crop "respat-wait-$round-pile" "respat-wait-$round" BDeckImage
    click SpitACard
    wait_for 5 stack_changed "respat-wait-$round" "respat-$round"
    read_table "respat-$round"
    front_before=$(row "your front row")
done
# The card that left the clicked column lies on a centre pile, or under a card of the
# computer's that fits on it, played in the moment before the screenshot.
if [ -n "$played" ] && cp "$shots/$played.png" "$shots/played.png" && read_table played; then
    card=$(sed -n "$((column + 1))p" <<<"$front_before")
    if on_centre "$card"; then
        pass "a click on the front card $card in column $((column + 1)) played it onto a centre pile (played.png):"
    else
        fail "the front card $card left column $((column + 1)), but no centre pile shows it (played.png):"
    fi
else
    fail "no click on a front card played a card that the screen shows"
fi
show_cards

# A refused spit: the watch notes a move soon after the play; clicks on the draw pile then
# open the message. Tried a few times, as the player's moves may run out meanwhile.
message=
for _ in 1 2 3 4 5 6; do
    click BDeckImage
    if wait_window FLUMO 2; then
        message=yes
        break
    fi
done
if [ -n "$message" ]; then
    read -r mx my mw mh < <(window FLUMO | tail -n 1)
    # The dialog's own background (Qt's light window colour) with dark text and button on it.
    dialog_drawn() {
        shot message
        convert "$shots/message.png" -crop "${mw}x${mh}+$mx+$my" +repage "$work/box.png"
        light=$(convert "$work/box.png" -colorspace gray -threshold 85% -format '%[fx:round(mean*100)]' info:)
        dark=$(convert "$work/box.png" -colorspace gray -threshold 30% -negate \
            -format '%[fx:round(mean*w*h)]' info:)
        [ "$light" -ge 60 ] && [ "$dark" -ge 50 ]
    }
    if wait_for 3 dialog_drawn; then
        pass "the refused spit's message is a window of its own on the screen, ${mw}x$mh: $light% light background, $dark dark pixels of text (message.png)"
    else
        fail "the message's window at $mx,$my ${mw}x$mh shows no dialog: $light% light, $dark dark"
    fi
    wtype_keys -k Return
    if wait_window FLUMO 1; then
        pass "Enter answered the message: its window is gone"
    else
        fail "Enter left the message up"
    fi
else
    fail "clicks on the draw pile with a move to make opened no message"
fi

wtype_keys -M alt h -m alt -s 300 a
if wait_window "About FLUMO" 1; then
    read -r ax ay aw ah < <(window "About FLUMO")
    about_drawn() {
        shot about
        convert "$shots/about.png" -crop "${aw}x${ah}+$ax+$ay" +repage "$work/about-box.png"
        colours=$(convert "$work/about-box.png" -format '%k' info:)
        [ "$colours" -ge 16 ]
    }
    if wait_for 3 about_drawn; then
        pass "Help > About opened the About box, drawn on the screen: ${aw}x$ah, $colours colours (about.png)"
    else
        fail "the About box's window at $ax,$ay shows only $colours colours"
    fi
else
    fail "Alt+H, A opened no About box"
fi

kill -0 "$game_pid" 2>/dev/null || fail "the game ended during the run: $(tail -n 5 "$work/game.log")"
echo "     screenshots in $shots"
finish_checks "$checks_name"
