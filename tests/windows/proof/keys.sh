#!/usr/bin/env bash
# At 100 and 150 %, the game started from the Start-menu shortcut and played with the keyboard
# alone (windows_keys.sh beside this file).
set -uo pipefail
# shellcheck source=tests/windows/proof/phase.sh
source "$(dirname "$0")/phase.sh"
phase_begin keys table display prefix
# shellcheck source=tests/windows/proof/game.sh
source "$_phase_dir/game.sh"
# shellcheck source=tests/windows/proof/windows_keys.sh
source "$_phase_dir/windows_keys.sh"
link=$(start_menu_link)

for dpi in 96 144; do
    logpixels_at "$dpi"
    windows_keys $((dpi * 100 / 96))
done
logpixels_restore
finish_checks "$checks_name"
