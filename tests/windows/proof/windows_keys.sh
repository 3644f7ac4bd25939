# shellcheck shell=bash
# The keyboard-only walk of tests/harness/keys_walk.sh under Wine, for the keys phase beside it: the
# installed game started from its Start-menu shortcut at the scale that the phase has set
# (LogPixels), then J spits, J with a move to make opens the message and Return answers it,
# Alt+G D deals, each of the keys 1 to 5 plays its column's card, and Alt+G X ends the game.
# Uses game.sh's start_game, shown, flumo_windows and message. Sourced, not run.
#
#   windows_keys PERCENT     the walk, its screenshots named keys-PERCENT-*
# shellcheck disable=SC2154 # $logs is phase.sh's, $game game.sh's

# shellcheck source=tests/harness/keys_walk.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../harness/keys_walk.sh"

shot() { screenshot "$1"; }
messages_up() { echo $(($(flumo_windows) - 1)); }
# Wine hands the keys to the focused window: the message while one is up, else the table.
press() {
    local target=$window
    [ "$(messages_up)" -eq 0 ] || target=$(message)
    xdotool windowactivate --sync "$target" 2>/dev/null
    xdotool key --delay 400 "$@"
}

windows_keys() {
    echo "== the keys alone, at $1 %"
    start_game "keys-$1"
    if [ -z "$window" ]; then
        fail "the Start-menu shortcut starts the game at $1 % for the keys: the table window appears"
        tail -n 20 "$logs/keys-$1.log" | sed 's/^/     /'
        return
    fi
    walk_log=$logs/keys-$1.log
    xdotool mousemove 0 0
    walk_table "keys-$1-table"
    walk_spit "keys-$1-spit"
    walk_refused "keys-$1-refused"
    walk_deal "keys-$1-dealt"
    walk_play 90
    walk_exit "$game"
    stop_processes "$game"
    wine_settle
}
