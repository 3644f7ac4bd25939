#!/usr/bin/env bash
# A silent install into the fresh prefix puts the game, Qt, the runtime, a Start-menu entry and
# an uninstaller in C:\Program Files\FLUMO.
set -uo pipefail
# shellcheck source=tests/windows/proof/phase.sh
source "$(dirname "$0")/phase.sh"
phase_begin install display prefix

echo "== silent install"
wine "$installer" /S >"$logs/install.log" 2>&1
wine_settle
record_installed_folder 'C:\Program Files\FLUMO'
check "the installer puts flumo.exe, Qt and the runtime in C:\\Program Files\\FLUMO" \
    test -f "$installed/flumo.exe" -a -f "$installed/Qt6Widgets.dll" \
    -a -f "$installed/platforms/qwindows.dll" -a -f "$installed/libstdc++-6.dll"
link=$(start_menu_link)
require "a Start-menu entry: ${link#"$prefix/drive_c/"}" test -n "$link"
check "an uninstaller" test -f "$installed/Uninstall.exe"
finish_checks "$checks_name"
