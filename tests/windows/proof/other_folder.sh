#!/usr/bin/env bash
# A second silent install, into C:\Spiel Ärger, takes away the first one entirely (its folder,
# its uninstaller) and starts from the Start-menu shortcut, from the new folder.
set -uo pipefail
# shellcheck source=tests/windows/proof/phase.sh
source "$(dirname "$0")/phase.sh"
phase_begin other_folder table display prefix
# shellcheck source=tests/windows/proof/game.sh
source "$_phase_dir/game.sh"

echo "== a second install, into another folder"
# Into a folder with a blank and a letter beyond ASCII. NSIS takes the folder as the rest of the
# command line, unquoted, as a player types it: Wine would quote a word with a blank in it, so the
# folder goes as two words.
other='C:\Spiel Ärger'
other_unix="$prefix/drive_c/Spiel Ärger"
wine "$installer" /S '/D=C:\Spiel' 'Ärger' >"$logs/install-again.log" 2>&1
wine_settle
# The uninstall phase removes the install from where it is now.
[ ! -f "$other_unix/Uninstall.exe" ] || record_installed_folder "$other"
left() { (cd "$installed" 2>/dev/null && find . -mindepth 1 | sed 's|^\./||' | tr '\n' ' '); }
remains=$(left)
check "the first install is gone entirely: no C:\\Program Files\\FLUMO${remains:+ (left in it: $remains)}" \
    test ! -e "$installed"
require "the installer puts flumo.exe, Qt and the uninstaller in $other" \
    test -f "$other_unix/flumo.exe" -a -f "$other_unix/Qt6Widgets.dll" \
    -a -f "$other_unix/Uninstall.exe"
link=$(start_menu_link)
require "a Start-menu entry: ${link#"$prefix/drive_c/"}" test -n "$link"
start_game flumo-again
if [ -n "$window" ]; then
    pass "the Start-menu shortcut starts the game: the table window appears"
    # The program's Windows path, as its process shows it.
    command=$(tr '\0' ' ' <"/proc/$game/cmdline" 2>/dev/null | sed 's/ *$//')
    check "... from the new folder: $command" grep -qiF "$other\\flumo.exe" <<<"$command"
    xdotool mousemove 0 0
    check "... with the table's cards on the screen ($shots/again.png)" wait_for 20 table_reads again
    check "Game > Exit ends the program" exit_game
else
    fail "the Start-menu shortcut starts the game: the table window appears"
    tail -n 20 "$logs/flumo-again.log" | sed 's/^/     /'
fi
stop_processes "$game"
wine_settle
finish_checks "$checks_name"
