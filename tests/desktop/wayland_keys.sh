#!/usr/bin/env bash
# Plays the installed game with the keyboard only through a Wayland compositor's own seat:
# sway's headless back end, keys typed with wtype's virtual keyboard, Qt picking its platform by
# itself. Checks from grim's screenshots read by the snapshot tool and from sway's window tree
# (tests/harness/keys_walk.sh):
#  - J spits while the Spit bar is shown, and J while a front card fits opens "You have a move.",
#    which Return answers;
#  - Game > Deal by Alt+G, D deals anew;
#  - each of the keys 1 to 5 plays its column's front card onto a centre pile, every message on
#    the way answered with Return;
#  - Alt+G, X ends the game.
# wtype's keyboard brings a keymap of its own, with the keys in places of its choosing: the
# AZERTY row, known by its place, is proven on X11 (tests/desktop/x11_keys.sh).
# As root, sway and the game run as the user nobody (see tests/desktop/wayland_seat.sh).
# Usage: tests/desktop/wayland_keys.sh [BUILD]   (default build/$FLUMO_PRESET, ci unless set,
#        built here). FLUMO_CHECK_KEEP=<folder> keeps the screenshots. Exits 1 when a check
#        fails, 77 when a tool it needs is missing.
set -uo pipefail
# shellcheck source=tests/harness/harness.sh
source "$(dirname "$0")/../harness/harness.sh"
# shellcheck source=tests/harness/keys_walk.sh
source "$(dirname "$0")/../harness/keys_walk.sh"
need_sway

harness_begin "Wayland key check" "${1:-}" "${FLUMO_INSTALLED[@]}" table_snapshot
[ -x "$snapshot" ] || stop "the build has the snapshot tool ($snapshot)"
install_game
start_sway

# The game's windows titled FLUMO in sway's tree: the table and any message box.
flumo_windows() {
    as_player swaymsg -r -t get_tree | /usr/bin/python3 -c '
import json, sys
def walk(node):
    if node.get("app_id") == sys.argv[1] and node.get("name") == "FLUMO":
        print(node["id"])
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))' "$app_id" | wc -l
}
messages_up() { echo $(($(flumo_windows) - 1)); }
# wtype plugs a keyboard into the seat for each call and pulls it out when it ends, which also
# closes any menu: the game is given time to take the keyboard, and a menu's keys go in one call.
press() {
    local key args=()
    for key in "$@"; do
        case $key in
        alt+*) args+=(-M alt -k "${key#alt+}" -m alt -s 400) ;;
        *) args+=(-k "$key" -s 400) ;;
        esac
    done
    as_player wtype -s 500 "${args[@]}"
}
shot() { screenshot "$1" || stop "grim takes a screenshot" "$work/sway.log"; }

start "$work/game.log" as_player "$game"
game_pid=$started_pid
table_up() { [ "$(flumo_windows)" -ge 1 ]; }
wait_for 10 table_up || stop "the table window appears" "$work/game.log"
as_player swaymsg -q seat - cursor set 0 0

walk_table dealt
walk_spit first-spit
walk_refused refused
walk_deal dealt-anew
walk_play 90
walk_exit "$game_pid"

finish_checks "$checks_name"
