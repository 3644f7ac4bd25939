#!/usr/bin/env bash
# The installer's wizard over the install: Yes to removing it, Return through every page installs
# and shows the Finish page; its Alt+D ticks the desktop shortcut's box; Finish with Run FLUMO
# ticked starts the game; the desktop shortcut it made starts the game too, and the entry in the
# list of programs names the install.
# shellcheck disable=SC2317 # the waits and the checks run the functions they are given
set -uo pipefail
# shellcheck source=tests/windows/proof/phase.sh
source "$(dirname "$0")/phase.sh"
phase_begin reinstall_wizard table display prefix
# shellcheck source=tests/windows/proof/game.sh
source "$_phase_dir/game.sh"
# shellcheck source=tests/windows/proof/installer.sh
source "$_phase_dir/installer.sh"

echo "== the installer's wizard over the install: Yes, every page, the Finish page's choices"
check "no desktop shortcut before" test -z "$(desktop_link)"
if wizard_over_install reinstall-wizard &&
    next_page welcome && next_page licence && next_page folder && next_page start-menu &&
    wait_for 120 side_picture; then
    pass "Return through every page installs and shows the Finish page"
    # The desktop shortcut's box, ticked with its key: the page changes, and the shortcut that
    # Finish then makes shows that the box was not ticked before.
    page_shot finish
    setup_key "$wizard" alt+d
    check "the Finish page offers a desktop shortcut: Alt+D ticks its box" wait_for 5 page_changed finish
    cp "$work/page-now.png" "$shots/finish-page.png"
    setup_key "$wizard" Return
    wait_for 30 installer_ended
    window=$(x11_window '^FLUMO$' 60) || window=
    game=$(wine_program flumo.exe) || game=
    check "the Finish page's Run FLUMO, ticked, starts the game: the table window appears" \
        test -n "$window"
    [ -z "$window" ] || check "Game > Exit ends the program" exit_game
    stop_processes "$game"
    wine_settle
    link=$(desktop_link)
    check "the desktop shortcut, not ticked until then, is made: ${link#"$prefix/drive_c/"}" \
        test -n "$link"
    if [ -n "$link" ]; then
        start_game flumo-desktop
        check "the desktop shortcut starts the game: the table window appears" test -n "$window"
        [ -z "$window" ] || check "Game > Exit ends the program" exit_game
        stop_processes "$game"
        wine_settle
    fi
    entry_checks 'C:\Program Files\FLUMO'
else
    fail "Return through every page installs and shows the Finish page"
    tail -n 20 "$logs/reinstall-wizard.log" | sed 's/^/     /'
fi
installer_ended || wine_restart
wine_settle
finish_checks "$checks_name"
