#!/usr/bin/env bash
# The install that a cancelled installer kept still starts from its Start-menu shortcut.
set -uo pipefail
# shellcheck source=tests/windows/proof/phase.sh
source "$(dirname "$0")/phase.sh"
phase_begin reinstall_kept table display prefix
# shellcheck source=tests/windows/proof/game.sh
source "$_phase_dir/game.sh"

echo "== the install the cancelled installer kept, from its Start-menu shortcut"
link=$(start_menu_link)
start_game flumo-kept
if [ -n "$window" ]; then
    pass "... and its Start-menu shortcut starts the game: the table window appears"
    xdotool mousemove 0 0
    check "... with the table's cards on the screen ($shots/kept.png)" wait_for 20 table_reads kept
    check "Game > Exit ends the program" exit_game
else
    fail "... and its Start-menu shortcut starts the game: the table window appears"
    tail -n 20 "$logs/flumo-kept.log" | sed 's/^/     /'
fi
stop_processes "$game"
wine_settle
finish_checks "$checks_name"
