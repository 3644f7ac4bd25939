#!/usr/bin/env bash
# The installed game, started from its Start-menu shortcut, shows the table at its layout's
# places: read off the screen card for card, filling the window's client area below the menu bar.
# The phases that start the game from the shortcut need this one.
set -uo pipefail
# shellcheck source=tests/windows/proof/phase.sh
source "$(dirname "$0")/phase.sh"
phase_begin shortcut table display prefix
# shellcheck source=tests/windows/proof/game.sh
source "$_phase_dir/game.sh"

echo "== the installed game, from its Start-menu shortcut"
link=$(start_menu_link)
start_game flumo
[ -n "$window" ] || stop "the Start-menu shortcut starts the game: the table window appears" \
    "$logs/flumo.log"
pass "the Start-menu shortcut starts the game: the table window appears"
xdotool mousemove 0 0
if wait_for 20 table_reads first; then
    pass "the screen shows the table with the game's cards ($shots/first.png):"
    show_cards
else
    show_cards
    stop "the screen shows the table with the game's cards ($shots/first.png)" "$logs/flumo.log"
fi
table_placed 1
stop_processes "$game"
wine_restart
finish_checks "$checks_name"
