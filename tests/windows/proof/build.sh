#!/usr/bin/env bash
# The game, its suites, the installer and the portable zip built with the windows preset, the
# program and the installer carrying their icon and version information; and the snapshot tool,
# the Linux one of the ci build, which the later phases read the screen with.
set -uo pipefail
# shellcheck source=tests/windows/proof/phase.sh
source "$(dirname "$0")/phase.sh"
phase_begin build

echo "== the game, its suites and the installer (windows preset)"
began=$(date +%s)
{ cmake --preset windows >"$logs/configure.log" 2>&1 &&
    nice -n 10 cmake --build --preset windows -j 2 >"$logs/build.log" 2>&1; } ||
    stop "the Windows build" "$logs/configure.log" "$logs/build.log"
pass "the game and its suites built ($(($(date +%s) - began)) s)"
(cd "$windows_build" && cpack >"$logs/cpack.log" 2>&1) || stop "cpack" "$logs/cpack.log"
check "the installer flumo-1.0.0-win64.exe and the portable zip are made" \
    test -s "$installer" -a -s "$windows_build/flumo-1.0.0-win64.zip"
# The program's resources as windres reads them back: the icon and the version information.
resources=$(x86_64-w64-mingw32-windres -i "$windows_build/ui/flumo.exe" -O rc 2>/dev/null || true)
icons=$(grep -c 'RT_ICON \*/' <<<"$resources")
check "flumo.exe carries the application icon: icon group 1 with $icons pictures" \
    grep -q '^1 14 /\* RT_GROUP_ICON \*/' <<<"$resources"
check "flumo.exe carries its version information: $(grep -E '"(ProductName|FileVersion|FileDescription)"' <<<"$resources" | tr -s ' ' | tr '\n' ' ')" \
    grep -q 'VALUE "ProductName", "FLUMO"' <<<"$resources"
installer_resources=$(x86_64-w64-mingw32-windres -i "$installer" -O rc 2>/dev/null || true)
check "the installer carries its version information: $(grep -E '"(ProductName|ProductVersion|FileDescription)"' <<<"$installer_resources" | tr -s ' ' | tr '\n' ' ')" \
    grep -q 'VALUE "ProductVersion", "1.0.0"' <<<"$installer_resources"

snapshot=$(flumo_build_dir "" table_snapshot 2>"$logs/snapshot-build.log")/tools/table_snapshot/table_snapshot
[ -x "$snapshot" ] || stop "the ci build has the snapshot tool ($snapshot)" "$logs/snapshot-build.log"
finish_checks "$checks_name"
