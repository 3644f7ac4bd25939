#!/usr/bin/env bash
# A silent uninstall of the install, wherever the phases before have put it, after which no file
# and no registry key of ours is left in the prefix: it holds what it held before the first
# install, as the prefix phase noted it.
set -uo pipefail
# shellcheck source=tests/windows/proof/phase.sh
source "$(dirname "$0")/phase.sh"
phase_begin uninstall display prefix
# shellcheck source=tests/windows/proof/installer.sh
source "$_phase_dir/installer.sh"

echo "== silent uninstall"
folder=$(installed_folder)
folder_unix=$(unix_path "$folder")
wine "$folder_unix/Uninstall.exe" /S >"$logs/uninstall.log" 2>&1
# The uninstaller runs on from a copy of itself in the temporary folder.
wait_for 60 test ! -e "$folder_unix"
wine_settle
check "the uninstaller removes $folder" test ! -e "$folder_unix"
# Windows deletes that copy at the next restart: restart the prefix as Windows would be.
wineboot -r >/dev/null 2>&1
wine_settle
prefix_contents after
added_keys=$(comm -13 "$state/before.keys" "$state/after.keys")
added_files=$(comm -13 "$state/before.files" "$state/after.files")
listed() { grep -c . <<<"$1"; head -n 8 <<<"$1" | sed 's/^/       /'; }
echo "     registry keys added over the run:"
listed "$added_keys"
echo "     files and folders added over the run:"
listed "$added_files"
ours() { grep -i -E 'flumo|FLUMO developers|Spiel' <<<"$1" || true; }
check "no registry key of ours is left: $(ours "$added_keys" | tr '\n' ' ')" test -z "$(ours "$added_keys")"
check "no file or folder of ours is left: $(ours "$added_files" | tr '\n' ' ')" test -z "$(ours "$added_files")"
check "no value of ours is left in the registry" \
    test -z "$(grep -i -l -E 'flumo|Spiel' "$prefix"/*.reg)"
finish_checks "$checks_name"
