#!/usr/bin/env bash
# Builds FLUMO for Windows on Debian and proves it under Wine, as a player meets it:
#  - Qt for Windows built from Debian's source, or reused from its cache
#    (tools/release/build_qt_windows.sh);
#  - the game, its suites and the installer built with the windows preset; the engine and UI
#    suites and the registry test pass under Wine;
#  - in a fresh Wine prefix with the system information tool where Windows keeps it and the
#    registry values that name it: a silent install and its entry in the list of programs; the
#    installed game, started from its Start-menu shortcut, shows the table at its layout's places
#    (screenshot); a spit and a card play through real clicks; a refused spit's message holds off
#    clicks on the table; Help and About open from the menu, the About box out of the task bar and
#    centred; System Info starts the tool; Game > Exit ends the program;
#  - at 100, 125, 150, 175 and 200 % (Wine's LogPixels 96 to 192), the game started from the
#    shortcut fills its window with the table, read off the screen card for card in the pictures
#    drawn for that scale;
#  - at 100 and 150 %, the game started from the shortcut and played with the keyboard alone;
#  - the installer run again over the install and cancelled keeps it whole; its wizard run through
#    every page installs again, with the Finish page's choices;
#  - a second silent install, into C:\Spiel Ärger, takes away the first one entirely (its folder,
#    its uninstaller) and starts from the Start-menu shortcut;
#  - a silent uninstall, after which no file and no registry key of ours is left in the prefix;
#  - the portable zip, unpacked into a folder of its own, starts the game and Game > Exit ends it.
# Each of these is a phase, a script of its own in tests/windows/proof, run by ctest in the proof's
# build folder, build/windows-proof, which this script configures: a phase runs after the phases
# it needs, and when one fails, only those that need it are left out (ctest's "Not Run"). Where
# the table's elements and the About box's buttons lie comes from the game (table_snapshot
# --geometry), where the table lies on the screen from the snapshot tool's reading of a
# screenshot; the snapshot tool is the Linux one, built in the ci tree. Installs what it needs when
# missing (tools/install_deps.sh, with nsis and Wine's own fonts, so that menus and boxes look as
# on Windows). Screenshots go to the folder given as the first argument, or FLUMO_CHECK_KEEP (a
# new temporary folder by default); the logs to build/windows-proof/logs. Any further arguments go
# to ctest: one phase with those it needs, or the list of the phases,
#   tools/release/check_windows.sh -R shortcut          tools/release/check_windows.sh -N
# or, once this script has configured the proof's build, ctest by hand:
#   ctest --test-dir build/windows-proof -L windows -R scales --output-on-failure
# Prints every check of every phase; exits non-zero when any fails.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
# The screenshots' folder, as given from where the script was started.
case ${1:-} in
"" | -*) ;;
*)
    FLUMO_CHECK_KEEP=$1
    shift
    ;;
esac
# Listing the phases (-N) runs none: ctest's plain list, and no folder for screenshots.
listing=
for argument in "$@"; do
    case $argument in -N | --show-only*) listing=1 ;; esac
done
[ -n "$listing" ] ||
    FLUMO_CHECK_KEEP=${FLUMO_CHECK_KEEP:-$(mktemp -d "${TMPDIR:-/tmp}/flumo-windows.XXXXXX")}
if [ -n "${FLUMO_CHECK_KEEP:-}" ] && mkdir -p "$FLUMO_CHECK_KEEP"; then
    FLUMO_CHECK_KEEP=$(cd "$FLUMO_CHECK_KEEP" && pwd)
fi
[ -z "${FLUMO_CHECK_KEEP:-}" ] || export FLUMO_CHECK_KEEP
cd "$root" || exit 1
# shellcheck source=tests/harness/checks.sh
source tests/harness/checks.sh
checks_name="Windows check"

bash tools/install_deps.sh nsis fonts-wine || stop "the packages the check needs"
for tool in wine wineserver wineboot Xvfb openbox xdotool xwininfo xprop import compare convert \
    makensis strings x86_64-w64-mingw32-g++-posix; do
    command -v "$tool" >/dev/null || stop "$tool is installed"
done
[ -f /usr/share/wine/fonts/tahoma.ttf ] || stop "Wine's own fonts are installed (fonts-wine)"

[ -n "$listing" ] || [ -d "$FLUMO_CHECK_KEEP" ] ||
    stop "the folder $FLUMO_CHECK_KEEP for the screenshots"

# The proof's build is configured anew each time: it holds no build, and a checkout that has
# moved would find the old folder's cache there.
proof=$root/build/windows-proof
logs=$proof/logs
mkdir -p "$logs" && rm -f "$proof/CMakeCache.txt"
cmake -S tests/windows/proof -B "$proof" >"$logs/configure-proof.log" 2>&1 ||
    stop "the Windows proof's build is configured" "$logs/configure-proof.log"
if [ -n "$listing" ]; then
    ctest --test-dir "$proof" -L windows "$@"
    exit
fi
echo "screenshots and logs: $FLUMO_CHECK_KEEP, $logs"

# ctest shows each phase's lines as they come, with the test's number before each: taken off
# here, with the lines that say how ctest runs each phase. --output-on-failure would show a
# failed phase's lines a second time.
ctest --test-dir "$proof" -L windows --verbose "$@" 2>&1 |
    sed -u -E -e '/^(UpdateCTestConfiguration|Constructing a list of tests|Done constructing a list|Updating test list for fixtures|Checking test dependency graph)/d' \
        -e '/^test [0-9]+$/d' \
        -e '/^[0-9]+: (Test command|Working Directory|Test timeout computed to be|Environment variables):/d' \
        -e 's/^[0-9]+: //' | tee "$logs/check.log"
status=${PIPESTATUS[0]}

# With a filter that matches no phase, nothing ran: ctest's own word is all there is.
grep -qE '^ *[0-9]+/[0-9]+ Test +#' "$logs/check.log" || exit "$status"
failed=$(grep -c '^FAIL ' "$logs/check.log")
if [ "$status" -eq 0 ] && [ "$failed" -eq 0 ]; then
    echo "$checks_name: all passed"
    exit 0
fi
not_run=$(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Not Run)$/\1/p' "$logs/check.log" | tr '\n' ' ')
# A phase that ctest ended (its time limit) has said no FAIL of its own.
verdict="$failed FAILED"
[ "$failed" -gt 0 ] || verdict="FAILED, ctest's status $status"
echo "$checks_name: $verdict${not_run:+ (not run, as they need a phase that failed: ${not_run% })}"
exit 1
