#!/usr/bin/env bash
# Plays the installed FLUMO through a Wayland compositor's own seat, as a player's mouse and
# keyboard reach it: sway's headless back end, a virtual mouse plugged into its seat
# (tools/wayland_pointer.py) and moved and pressed with `swaymsg seat - cursor`, keys typed with
# wtype's virtual keyboard. Qt picks its platform by itself. Checks, from grim's screenshots and
# sway's window tree:
#   - Alt+G opens the Game menu on the screen (a key reaches the game);
#   - a click on the yellow Spit bar spits: the player's draw pile and both centre piles change;
#   - a click on a fitting front card plays it: the player's front row and a centre pile change;
#   - a click on the draw pile while the player has a move opens the modal message, a window of
#     its own on the screen with the dialog's background and text; Enter closes it;
#   - Help > About (Alt+H, A) opens the About box, drawn on the screen.
# Sway will not run as root: as root, the compositor and the game run as the user nobody, and
# everything they read is copied into the run's own folder (the checkout may lie in root's
# home, which nobody may not enter).
# Usage: tools/check_wayland_input.sh [BUILD]   (default build/$FLUMO_PRESET, ci unless set,
#        built here). FLUMO_CHECK_KEEP=<folder> keeps the screenshots. Exits 1 when a check
#        fails, 77 when a tool it needs is missing.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/checks.sh"
source "$here/flumo_program.sh"
checks_name="Wayland input check"
app_id=io.github.flumogame.flumo

for tool in sway swaymsg wtype grim convert compare setpriv /usr/bin/python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (sway, wtype, grim, imagemagick)"
done
[ -n "$(find /usr/lib -path '*qt6/plugins/platforms/*' \( -name libqwayland-generic.so \
    -o -name libqwayland.so \) -print -quit)" ] || skip "Qt's Wayland platform is not installed"

build=$(flumo_build_dir "${1:-}" "${FLUMO_INSTALLED[@]}" table_snapshot) \
    || stop "the build"
snapshot=$build/tools/table_snapshot/table_snapshot
[ -x "$snapshot" ] || stop "no $snapshot"
runtime=$(mktemp -d /tmp/flumo-sway.XXXXXX)
chmod 755 "$runtime"
game=$(flumo_install "$build" "$runtime/installed") || stop "the install"
mkdir -m 700 "$runtime/xdg" "$runtime/own"
cp "$here/wayland_pointer.py" "$runtime/" || stop "copying wayland_pointer.py"
shots=${FLUMO_CHECK_KEEP:-$runtime/shots}
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)

player=()
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody:nogroup "$runtime/xdg" "$shots"
    player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
# as_player COMMAND...: runs a command as the player, in the compositor's session.
as_player() {
    "${player[@]}" env -i PATH=/usr/bin:/bin HOME="$runtime/xdg" XDG_RUNTIME_DIR="$runtime/xdg" \
        XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-1 ${SWAYSOCK:+SWAYSOCK="$SWAYSOCK"} "$@"
}

pids=()
cleanup() {
    exec 5>&- 2>/dev/null
    stop_processes "${pids[@]}"
    wait 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT

cat >"$runtime/config" <<EOF
output HEADLESS-1 mode 1024x768 position 0 0
xwayland disable
for_window [app_id="$app_id"] floating enable
EOF
echo "== $(sway --version), headless, one 1024x768 output"
as_player WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$runtime/config" >"$runtime/sway.log" 2>&1 &
sway_pid=$!
pids+=("$sway_pid")
for _ in $(seq 100); do
    SWAYSOCK=$(find "$runtime/xdg" -maxdepth 1 -name 'sway-ipc.*.sock' -print -quit)
    [ -n "$SWAYSOCK" ] && [ -S "$runtime/xdg/wayland-1" ] && break
    sleep 0.1
done
[ -n "$SWAYSOCK" ] || stop "sway starts" "$runtime/sway.log"

mkfifo "$runtime/pointer.in"
as_player /usr/bin/python3 "$runtime/wayland_pointer.py" <"$runtime/pointer.in" >"$runtime/pointer.log" 2>&1 &
pids+=($!)
exec 5>"$runtime/pointer.in"
wait_for -p "${pids[-1]}" 5 grep -q ready "$runtime/pointer.log" \
    || stop "a virtual mouse is in sway's seat" "$runtime/pointer.log"
pass "a virtual mouse is in sway's seat"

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
wait_window() { # wait_window TITLE COUNT: waits until COUNT windows of that title are up
    for _ in $(seq 50); do
        [ "$(window "$1" | wc -l)" -eq "$2" ] && return 0
        sleep 0.1
    done
    return 1
}
shot() { # shot NAME: a screenshot of the whole output, after the game had time to draw
    sleep 0.4
    as_player grim "$shots/$1.png" && return 0
    kill -0 "$sway_pid" 2>/dev/null || stop "sway ended during the run" "$runtime/sway.log"
    return 1
}
# crop NAME PICTURE X Y W H: a stretch of the table from a screenshot, as $runtime/NAME.png.
crop() { convert "$shots/$2.png" -crop "$5x$6+$((tx + $3))+$((ty + $4))" +repage "$runtime/$1.png"; }
same() { [ "$(compare -metric AE "$runtime/$1.png" "$runtime/$2.png" null: 2>&1)" = 0 ]; }
click() { # click X Y: presses and releases the left button over that point of the table
    as_player swaymsg -q seat - cursor set $((tx + $1)) $((ty + $2))
    as_player swaymsg -q seat - cursor press button1
    as_player swaymsg -q seat - cursor release button1
    park
}
# The pointer, drawn into the screenshots, rests on a bare stretch of the table between clicks.
park() { as_player swaymsg -q seat - cursor set $((tx + 440)) $((ty + 175)); }
# read_cards NAME: the cards table_snapshot reads off screenshot NAME, into $cards; fails when
# the screen shows no table with the game's cards.
read_cards() { cards=$(XDG_RUNTIME_DIR=$runtime/own "$snapshot" --check-screen "$shots/$1.png" 2>&1); }
show_cards() { sed 's/^/       /' <<<"$cards"; }
row() { sed -n "s/^$1: //p" <<<"$cards" | sed 's/, /\n/g'; }
pile() { sed -n "s/.*$1 pile: \([^;]*\).*/\1/p" <<<"$cards"; }
rank() { # rank CARD: 1 for an ace ... 13 for a king
    local ranks=(x ace two three four five six seven eight nine ten jack queen king) i
    for i in "${!ranks[@]}"; do [ "${1%% of *}" = "${ranks[i]}" ] && echo "$i"; done
}
# The part of the table that tells a spit: only a spit (or a deal) changes the player's draw
# pile.
regions() { # regions PICTURE
    crop "$1-pile" "$1" 476 200 76 170
}

echo "== the installed game ($game)"
as_player "$game" >"$runtime/game.log" 2>&1 &
pids+=($!)
wait_window FLUMO 1 || stop "the table window appears" "$runtime/game.log"
read -r cx cy cw ch < <(window FLUMO)
# The table fills the bottom 574 x 374 of the window, inside whatever frame the window drew.
border=$(((cw - 574) / 2))
tx=$((cx + border))
ty=$((cy + ch - 374 - border))
pass "the table window is up (app id $app_id), its table at $tx,$ty on the screen"
park
shot table
regions table
if read_cards table; then
    pass "the screen shows the table with the game's cards (table.png):"
else
    fail "the screen does not show the table with the game's cards (table.png):"
fi
show_cards

# wtype plugs a keyboard into the seat for each call and pulls it out when it ends, which also
# closes any menu: the game is given time to take the keyboard before the keys, and a menu is
# photographed and answered within the same call.
wtype_keys() { as_player wtype -s 500 "$@"; }
wtype_keys -M alt g -m alt -s 1500 -k Escape &
sleep 1.2
as_player grim "$shots/menu.png"
wait $!
crop menu-area menu 0 0 200 120
crop table-area table 0 0 200 120
if ! same menu-area table-area; then
    pass "Alt+G opened the Game menu over the table (menu.png)"
else
    fail "Alt+G showed no menu: keys do not reach the game"
fi

click 220 236
shot spat
regions spat
if ! same table-pile spat-pile && read_cards spat && [ "$(pile left)" != empty ] \
    && [ "$(pile right)" != empty ]; then
    pass "a click on the Spit bar spat: the player's draw pile changed, both centre piles show a card (spat.png):"
else
    fail "a click on the Spit bar spat no cards onto the screen's centre piles (spat.png):"
fi
show_cards

# A click on each front card in turn until one is played, as the snapshot tool reads the
# player's front row off the screen before and after; with none to play, the Spit bar comes
# back and is clicked again.
played=
read_cards spat
front_before=$(row "your front row")
for round in 1 2 3 4; do
    for column in 0 1 2 3 4; do
        click $((44 + 88 * column)) 290
        shot "try-$round-$column"
        read_cards "try-$round-$column"
        if [ "$(row "your front row" | sed -n "$((column + 1))p")" \
            != "$(sed -n "$((column + 1))p" <<<"$front_before")" ]; then
            played=try-$round-$column
            break 2
        fi
    done
    sleep 1.5
    click 220 236
    shot "respat-$round"
    read_cards "respat-$round"
    front_before=$(row "your front row")
done
# The card that left the clicked column lies on a centre pile, or under a card of the
# computer's one rank from it, played in the moment before the screenshot.
if [ -n "$played" ] && cp "$shots/$played.png" "$shots/played.png" && read_cards played; then
    card=$(sed -n "$((column + 1))p" <<<"$front_before")
    gap() {
        local d=$((($(rank "$1") - $(rank "$card") + 13) % 13))
        [ "$d" -eq 1 ] || [ "$d" -eq 12 ]
    }
    if [ "$(pile left)" = "$card" ] || [ "$(pile right)" = "$card" ] \
        || gap "$(pile left)" || gap "$(pile right)"; then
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
    sleep 1
    click 514 250
    if wait_window FLUMO 2; then
        message=yes
        break
    fi
done
if [ -n "$message" ]; then
    shot message
    read -r mx my mw mh < <(window FLUMO | tail -n 1)
    # The dialog's own background (Qt's light window colour) with dark text and button on it.
    convert "$shots/message.png" -crop "${mw}x${mh}+$mx+$my" +repage "$runtime/box.png"
    light=$(convert "$runtime/box.png" -colorspace gray -threshold 85% -format '%[fx:round(mean*100)]' info:)
    dark=$(convert "$runtime/box.png" -colorspace gray -threshold 30% -negate \
        -format '%[fx:round(mean*w*h)]' info:)
    if [ "$light" -ge 60 ] && [ "$dark" -ge 50 ]; then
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
    shot about
    read -r ax ay aw ah < <(window "About FLUMO")
    convert "$shots/about.png" -crop "${aw}x${ah}+$ax+$ay" +repage "$runtime/about-box.png"
    colours=$(convert "$runtime/about-box.png" -format '%k' info:)
    if [ "$colours" -ge 16 ]; then
        pass "Help > About opened the About box, drawn on the screen: ${aw}x$ah, $colours colours (about.png)"
    else
        fail "the About box's window at $ax,$ay shows only $colours colours"
    fi
else
    fail "Alt+H, A opened no About box"
fi

kill -0 "${pids[-1]}" 2>/dev/null || fail "the game ended during the run: $(tail -n 5 "$runtime/game.log")"
echo "     screenshots in $shots"
finish_checks "Wayland input check"
