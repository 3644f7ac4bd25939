#!/usr/bin/env bash
# At 100, 125, 150, 175 and 200 % (Wine's LogPixels 96 to 192), the game started from the
# Start-menu shortcut fills its window with the table, read off the screen card for card in the
# pictures drawn for that scale, and Game > Exit ends it.
set -uo pipefail
# shellcheck source=tests/windows/proof/phase.sh
source "$(dirname "$0")/phase.sh"
phase_begin scales table display prefix
# shellcheck source=tests/windows/proof/game.sh
source "$_phase_dir/game.sh"
link=$(start_menu_link)

for dpi in 96 120 144 168 192; do
    scale=$(awk -v dpi="$dpi" 'BEGIN { print dpi / 96 }')
    percent=$((dpi * 100 / 96))
    echo "== at $percent % (LogPixels $dpi)"
    logpixels_at "$dpi"
    start_game "flumo-$dpi"
    if [ -z "$window" ]; then
        fail "the Start-menu shortcut starts the game at $percent %: the table window appears"
        tail -n 20 "$logs/flumo-$dpi.log" | sed 's/^/     /'
    else
        xdotool mousemove 0 0
        if wait_for 20 table_reads "screen-$dpi"; then
            show_cards
            check "the table reads card for card at $percent %, in the pictures drawn for ${scale}x ($shots/screen-$dpi.png)" \
                grep -q "^table at .* (pictures at ${scale}x)$" <<<"$cards"
            table_placed "$scale"
        else
            show_cards
            fail "the table reads card for card at $percent % ($snapshot --check-screen $shots/screen-$dpi.png)"
        fi
        check "Game > Exit ends the program at $percent %" exit_game
    fi
    stop_processes "$game"
    wine_settle
done
logpixels_restore
finish_checks "$checks_name"
