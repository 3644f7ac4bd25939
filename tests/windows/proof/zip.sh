#!/usr/bin/env bash
# The portable zip, unpacked into a folder of its own, starts the game and Game > Exit ends it.
set -uo pipefail
# shellcheck source=tests/windows/proof/phase.sh
source "$(dirname "$0")/phase.sh"
phase_begin zip table display prefix
# shellcheck source=tests/windows/proof/game.sh
source "$_phase_dir/game.sh"

echo "== the portable zip, unpacked into a folder of its own"
# Nothing of the install is left: the zip's folder alone must hold all the game needs.
portable="$prefix/drive_c/FLUMO portable"
rm -rf "$portable"
if python3 -m zipfile -e "$windows_build/flumo-1.0.0-win64.zip" "$portable" \
    && exe=$(find "$portable" -iname flumo.exe -print -quit) && [ -n "$exe" ]; then
    start "$logs/portable.log" env --chdir="$(dirname "$exe")" wine flumo.exe
    if window=$(wine_window '^FLUMO$' flumo.exe "$started_pid"); then
        game=$(wine_program flumo.exe) || game=
        pass "the portable zip's flumo.exe shows the table window"
        # The menus answer once the window has drawn its table.
        xdotool mousemove 0 0
        check "... with the table's cards on the screen ($shots/portable.png)" \
            wait_for 20 table_reads portable
        check "Game > Exit ends the portable game" exit_game
    else
        fail "the portable zip's flumo.exe shows the table window"
        tail -n 20 "$logs/portable.log" | sed 's/^/     /'
    fi
    stop_processes "$game"
    wine_settle
else
    fail "the portable zip unpacks with a flumo.exe in it"
fi
rm -rf "$portable"
finish_checks "$checks_name"
