#!/usr/bin/env bash
# Builds FLUMO for Windows on Debian and proves it under Wine, as a player meets it:
#  - Qt for Windows built from Debian's source, or reused from its cache
#    (tools/release/build_qt_windows.sh);
#  - the game, its suites and the installer built with the windows preset; the engine and UI
#    suites and the registry test pass under Wine;
#  - in a fresh Wine prefix with the system information tool where Windows keeps it and the
#    registry values that name it: a silent install; the installed game, started from its
#    Start-menu shortcut, shows the table at its layout's places (screenshot); a spit and a card
#    play through real clicks; a refused spit's message holds off clicks on the table; Help and
#    About open from the menu, the About box out of the task bar and centred; System Info starts
#    the tool; Game > Exit ends the program;
#  - at 150 % (Wine's LogPixels 144) the table keeps its layout and shows its sharper pictures;
#  - a silent uninstall, after which no file and no registry key of ours is left in the prefix;
#  - the portable zip, unpacked into a folder of its own, starts the game and Game > Exit ends it.
# Installs what it needs when missing (tools/install_deps.sh, with nsis). Screenshots go to the
# folder given as $1 (a new temporary folder by default).
# Prints every check; exits non-zero when any fails.
set -uo pipefail
cd "$(dirname "$0")/../.." || exit 1
root=$PWD
# shellcheck source=tools/checks.sh
source tools/checks.sh

bash tools/install_deps.sh nsis || { echo "FAIL the packages the check needs"; exit 1; }
for tool in wine wineserver Xvfb openbox xdotool xwininfo xprop import compare convert makensis \
    x86_64-w64-mingw32-g++-posix; do
    command -v "$tool" >/dev/null || { echo "FAIL $tool is not installed"; exit 1; }
done

shots=${1:-$(mktemp -d /tmp/flumo-windows.XXXXXX)}
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)
build=$root/build/windows
logs=$build/check-logs
mkdir -p "$logs"
echo "screenshots and logs: $shots, $logs"

pids=()
prefix=$build/wine-check
# shellcheck disable=SC2317 # run by the trap
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    [ -d "$prefix" ] && WINEPREFIX=$prefix wineserver -k 2>/dev/null
    WINEPREFIX=$build/wineprefix wineserver -k 2>/dev/null
    return 0
}
trap cleanup EXIT
checks_name="Windows check"

echo "== Qt for Windows"
start=$(date +%s)
tools/release/build_qt_windows.sh >"$logs/qt.log" 2>&1 || stop "Qt for Windows could not be built" "$logs/qt.log"
sed 's/^/     /' "$logs/qt.log"
qt=$(tail -n 1 "$logs/qt.log")
pass "Qt for Windows in $qt ($(($(date +%s) - start)) s)"

echo "== the game, its suites and the installer (windows preset)"
start=$(date +%s)
{ cmake --preset windows >"$logs/configure.log" 2>&1 &&
    nice -n 10 cmake --build --preset windows -j 2 >"$logs/build.log" 2>&1; } ||
    stop "the Windows build" "$logs/configure.log" "$logs/build.log"
pass "the game and its suites built ($(($(date +%s) - start)) s)"
# The snapshot tool that reads the screenshot is the Linux one, from the ci build.
snapshot=$root/build/ci/tools/table_snapshot/table_snapshot
{ cmake --preset ci >"$logs/ci-configure.log" 2>&1 &&
    nice -n 10 cmake --build --preset ci --target table_snapshot >"$logs/ci-build.log" 2>&1; } ||
    stop "the Linux snapshot tool (ci preset)" "$logs/ci-build.log"
(cd "$build" && cpack >"$logs/cpack.log" 2>&1) || stop "cpack" "$logs/cpack.log"
installer=$build/flumo-1.0.0-win64.exe
check "the installer flumo-1.0.0-win64.exe and the portable zip are made" \
    test -s "$installer" -a -s "$build/flumo-1.0.0-win64.zip"
# The program's resources as windres reads them back: the icon and the version information.
resources=$(x86_64-w64-mingw32-windres -i "$build/ui/flumo.exe" -O rc 2>/dev/null || true)
icons=$(grep -c 'RT_ICON \*/' <<<"$resources")
check "flumo.exe carries the application icon: icon group 1 with $icons pictures" \
    grep -q '^1 14 /\* RT_GROUP_ICON \*/' <<<"$resources"
check "flumo.exe carries its version information: $(grep -E '"(ProductName|FileVersion|FileDescription)"' <<<"$resources" | tr -s ' ' | tr '\n' ' ')" \
    grep -q 'VALUE "ProductName", "FLUMO"' <<<"$resources"

# An X display of our own with a window manager, for the suites and the game.
display=150
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$logs/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=":$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >"$logs/openbox.log" 2>&1 &
pids+=($!)
sleep 1
export WINEDEBUG=-all
# Waits until every program of the prefix has ended, for a minute at most.
settle() { timeout 60 wineserver -w || echo "     (programs still running in the prefix)"; }
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

echo "== suites under Wine"
start=$(date +%s)
if ctest --preset windows >"$logs/ctest.log" 2>&1; then
    pass "engine and UI suites under Wine: $(grep 'tests passed' "$logs/ctest.log") ($(($(date +%s) - start)) s)"
else
    grep -E 'tests passed|Failed|\*\*\*' "$logs/ctest.log" | head -n 20
    fail "engine and UI suites under Wine"
fi
{ cmake -S tests/windows -B build/windows-registry -G Ninja \
    --toolchain "$root/cmake/mingw-w64-x86_64.cmake" &&
    cmake --build build/windows-registry &&
    ctest --test-dir build/windows-registry -V; } >"$logs/registry.log" 2>&1
check "the registry test passes under Wine ($(grep -c '^1: ok ' "$logs/registry.log" 2>/dev/null || true) registry set-ups)" \
    grep -q '100% tests passed' "$logs/registry.log"

echo "== a fresh Wine prefix, as a Windows installation has it"
rm -rf "$prefix"
export WINEPREFIX=$prefix
wineboot -i >"$logs/wineboot.log" 2>&1
settle
msinfo_dir='C:\Program Files\Common Files\Microsoft Shared\MSInfo'
mkdir -p "$prefix/drive_c/Program Files/Common Files/Microsoft Shared/MSInfo"
cp "$prefix/drive_c/windows/system32/msinfo32.exe" \
    "$prefix/drive_c/Program Files/Common Files/Microsoft Shared/MSInfo/msinfo32.exe"
wine reg add 'HKLM\SOFTWARE\Microsoft\Shared Tools\MSInfo' /v Path /t REG_SZ \
    /d "$msinfo_dir\\msinfo32.exe" /f >/dev/null 2>&1
wine reg add 'HKLM\SOFTWARE\Microsoft\Shared Tools Location' /v MSInfo /t REG_SZ \
    /d "$msinfo_dir" /f >/dev/null 2>&1
settle
echo "     $msinfo_dir\\msinfo32.exe and its two registry values"

# The prefix's registry keys, files and folders, to compare before and after.
snapshot() {
    cat "$prefix"/*.reg | sed -n 's/^\(\[[^]]*\]\).*/\1/p' | sort -u >"$logs/$1.keys"
    (cd "$prefix/drive_c" && find . -type f -o -type d | sort) >"$logs/$1.files"
}
snapshot before

echo "== silent install"
wine "$installer" /S >"$logs/install.log" 2>&1
settle
installed="$prefix/drive_c/Program Files/FLUMO"
check "the installer puts flumo.exe, Qt and the runtime in C:\\Program Files\\FLUMO" \
    test -f "$installed/flumo.exe" -a -f "$installed/Qt6Widgets.dll" \
    -a -f "$installed/platforms/qwindows.dll" -a -f "$installed/libstdc++-6.dll"
link=$(find "$prefix/drive_c" -iname 'FLUMO.lnk' | head -n 1)
check "a Start-menu entry: ${link#"$prefix/drive_c/"}" test -n "$link"
check "an uninstaller" test -f "$installed/Uninstall.exe"

info() { xwininfo -id "$1"; }
field() { sed -n "s/^ *$2: *\(-\?[0-9]*\).*/\1/p" <<<"$1"; }
# wait_window TITLE SECONDS: the id of the visible window of that title once it shows; nothing
# when it does not within the time.
wait_window() {
    timeout "$2" xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}
# shown TITLE: the ids of the visible windows of that title now.
shown() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null; }
# press_return WINDOW: presses Return in that window, as on its default button.
press_return() {
    xdotool windowactivate --sync "$1" 2>/dev/null
    xdotool key Return
}
# start_game LOG: starts the installed game from its Start-menu shortcut, as a player does:
# Wine's start opens the .lnk and runs the program it points to, and waits for it to end. A
# shortcut that points nowhere starts nothing ("ShellExecuteEx failed: File not found" in the
# log). Sets $game, and $window once the table window shows (empty when it does not within a
# minute).
start_game() {
    wine start /wait /unix "$link" >"$logs/$1" 2>&1 &
    game=$!
    window=$(wait_window FLUMO 60)
    [ -z "$window" ] || sleep 2
}
# place_table ROWS: the table window's size ($width, $height) and where the table, ROWS high
# at the bottom of the client area below the menu bar, lies on the screen ($ox, $oy).
place_table() {
    local geometry
    geometry=$(info "$window")
    width=$(field "$geometry" Width)
    height=$(field "$geometry" Height)
    ox=$(field "$geometry" "Absolute upper-left X")
    oy=$(($(field "$geometry" "Absolute upper-left Y") + height - $1))
    echo "     table window ${width}x$height, the table at $ox,$oy on the screen"
}
# read_screen SHOT: the Linux snapshot tool finds the table in a screenshot and matches every
# card pixel for pixel against the game's own pictures (the fonts of the Spit bar and menus
# differ under Wine, the cards may not); prints what it read, sets $cards and $found (where the
# table lies) and fails as the tool does.
read_screen() {
    local status=0
    cards=$(QT_QPA_PLATFORM=offscreen "$snapshot" --check-screen "$1" 2>&1) || status=$?
    sed 's/^/       /' <<<"$cards"
    found=$(sed -n 's/^table at \([0-9]*\),\([0-9]*\) .*/\1 \2/p' <<<"$cards")
    return "$status"
}

echo "== the installed game, from its Start-menu shortcut"
[ -n "$link" ] || stop "a Start-menu shortcut to start the game from"
start_game flumo.log
[ -n "$window" ] || stop "the Start-menu shortcut starts the game: the table window appears" \
    "$logs/flumo.log"
pass "the Start-menu shortcut starts the game: the table window appears"
# The table is the client area below the menu bar: 574 x 374.
place_table 374
import -window root "$shots/first.png"
check "the table window's client area is 574 wide with the table's 374 rows below the menu bar" \
    test "$width" -eq 574 -a "$height" -gt 374
import -window root "$shots/screen.png"
import -window root -crop "574x374+$ox+$oy" +repage "$shots/table.png"
echo "     screenshot: $shots/table.png"
echo "     $snapshot --check-screen $shots/screen.png:"
check_read=pass
read_screen "$shots/screen.png" || check_read=fail
"$check_read" "the screen shows the table with the game's cards"
# Where the snapshot tool found the table: the window's client area below the menu bar.
check "the table fills the client area below the menu bar: found at ${found/ /,}, expected $ox,$oy" \
    test "$found" = "$ox $oy"
[ -n "$found" ] && read -r ox oy <<<"$found"

work=$(mktemp -d)
shot() { import -window root -crop "$4x$5+$((ox + $2))+$((oy + $3))" +repage "$work/$1.png"; }
# The number of pixels that differ: ImageMagick 6 prints it alone ("0"), ImageMagick 7 (Debian
# unstable) follows it with its share of the picture ("0 (0)").
same() {
    local counted
    counted=$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)
    [ "${counted%% *}" = 0 ]
}
differ() { ! same "$1" "$2"; }
click() {
    xdotool mousemove $((ox + $1)) $((oy + $2)) click 1
    sleep "${3:-0.5}"
}
band() { shot "$1" 0 244 440 130; }
flumo_windows() { shown FLUMO | wc -l; }
# menu ACCESS-KEY ITEM-KEY: chooses a menu command on the table window with its access keys.
menu() {
    xdotool windowactivate --sync "$window" 2>/dev/null
    xdotool key --window "$window" "alt+$1"
    sleep 0.5
    xdotool key "$2"
}

# The centre piles as the snapshot tool reads them off the screen.
piles() {
    import -window root "$work/$1.png"
    QT_QPA_PLATFORM=offscreen "$snapshot" --check-screen "$work/$1.png" 2>/dev/null |
        sed -n 's/^left pile: //p'
}
dealt=$(piles dealt)
click 200 236 1
spat=$(piles spat)
check "a click on the Spit button spits: centre piles \"$dealt\" became \"$spat\"" \
    test -n "$spat" -a "$spat" != "$dealt"

# A card play: the front card of each column in turn until one goes to a centre pile; only the
# player changes the player's band. With no card to play, a click on the draw pile spits.
played=0
for attempt in 1 2 3 4 5 6; do
    for c in 0 1 2 3 4; do
        band "before-$attempt-$c"
        click $((8 + 88 * c + 36)) 260
        band "after-$attempt-$c"
        if differ "before-$attempt-$c" "after-$attempt-$c"; then
            played=1
            echo "     played the front card of column $c"
            break 2
        fi
    done
    [ "$(flumo_windows)" -gt 1 ] && xdotool key Return && sleep 0.5
    click 514 250
done
check "a click on a playable front card plays it: the player's band changed" test "$played" -eq 1

# A refused spit: while the player has a move, a click on the draw pile shows a modal message.
# While it is up, clicks on the table do nothing; Return closes it.
modal=0
for attempt in 1 2 3 4 5 6; do
    click 514 250 1
    if [ "$(flumo_windows)" -gt 1 ]; then
        band held-before
        for c in 0 1 2 3 4; do click $((8 + 88 * c + 36)) 260 0.2; done
        band held-after
        if same held-before held-after; then modal=1; fi
        xdotool key Return
        sleep 0.5
        break
    fi
    for c in 0 1 2 3 4; do click $((8 + 88 * c + 36)) 260 0.2; done
done
check "a refused spit's message box is modal: clicks on the table did nothing while it was up" \
    test "$modal" -eq 1
check "... and Return closed it" test "$(flumo_windows)" -eq 1

menu h s
help=$(wait_window 'Flumo Help' 20)
check "Help > Help Screen opens the help window" test -n "$help"
if [ -n "$help" ]; then
    press_return "$help"
    sleep 0.5
    check "... and its Ok closes it" test -z "$(shown 'Flumo Help')"
fi

menu h a
about=$(wait_window 'About FLUMO' 20)
if [ -z "$about" ]; then
    fail "Help > About Flumo opens the About box"
else
    pass "Help > About Flumo opens the About box"
    sleep 1
    import -window root "$shots/about.png"
    state=$(xprop -id "$about" _NET_WM_STATE)
    check "the About box is out of the task bar ($state)" grep -q SKIP_TASKBAR <<<"$state"
    box=$(info "$about")
    table=$(xwininfo -frame -id "$window")
    bx=$(($(field "$box" "Absolute upper-left X") + $(field "$box" Width) / 2))
    by=$(($(field "$box" "Absolute upper-left Y") + $(field "$box" Height) / 2))
    tx=$(($(field "$table" "Absolute upper-left X") + $(field "$table" Width) / 2))
    ty=$(($(field "$table" "Absolute upper-left Y") + $(field "$table" Height) / 2))
    echo "     About box centre $bx,$by; table window centre $tx,$ty"
    check "the About box is centred over the table window (within 16 pixels)" \
        test $((bx > tx ? bx - tx : tx - bx)) -le 16 -a $((by > ty ? by - ty : ty - by)) -le 16
    ax=$(field "$box" "Absolute upper-left X")
    ay=$(field "$box" "Absolute upper-left Y")
    xdotool mousemove $((ax + 284 + 48)) $((ay + 249 + 11)) click 1
    tool=$(wait_window 'About System Information' 30)
    check "System Info starts the system information tool that the registry names" test -n "$tool"
    # The tool's own OK closes it; taskkill ends it if that did not.
    if [ -n "$tool" ]; then
        press_return "$tool"
        sleep 1
    fi
    wine taskkill /im msinfo32.exe >/dev/null 2>&1
    sleep 0.5
    # A click on OK: Return would press System Info again, which has the focus now.
    xdotool mousemove $((ax + 283 + 49)) $((ay + 219 + 11)) click 1
    sleep 0.5
    check "... and OK closes the About box" test -z "$(shown 'About FLUMO')"
fi

# exit_game: chooses Game > Exit; succeeds when the program has ended within 20 seconds.
exit_game() {
    menu g x
    for _ in $(seq 100); do
        kill -0 "$game" 2>/dev/null || return 0
        sleep 0.2
    done
    return 1
}
check "Game > Exit ends the program" exit_game
settle

echo "== at 150 % (LogPixels 144)"
# Windows keeps the scaling the player chose in the user's LogPixels; Wine reads it as it starts.
# The prefix's own value, if it has one, is put back afterwards.
logpixels=$(wine reg query 'HKCU\Control Panel\Desktop' /v LogPixels 2>/dev/null |
    sed -n 's/.*LogPixels.*REG_DWORD *\(0x[0-9a-fA-F]*\).*/\1/p')
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
wineserver -k
start_game flumo-150.log
if [ -z "$window" ]; then
    fail "the table window appears at 150 %"
else
    place_table 561
    check "the client area is 861 wide (574 at 150 %) with the table's 561 rows below the menu bar" \
        test "$width" -eq 861 -a "$height" -gt 561
    import -window root "$shots/screen-150.png"
    echo "     screenshot: $shots/screen-150.png"
    read_screen "$shots/screen-150.png"
    check "the table shows the sharper pictures scaled to 150 %, smoothly, card for card" \
        grep -q '^table at .* (pictures at 1.5x)$' <<<"$cards"
    check "the table fills the client area below the menu bar: found at ${found/ /,}, expected $ox,$oy" \
        test "$found" = "$ox $oy"
    check "Game > Exit ends the program at 150 %" exit_game
fi
kill "$game" 2>/dev/null
settle
if [ -n "$logpixels" ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$((logpixels))" /f
else
    wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f
fi >/dev/null 2>&1
wineserver -k

echo "== silent uninstall"
wine "$installed/Uninstall.exe" /S >"$logs/uninstall.log" 2>&1
# The uninstaller runs on from a copy of itself; wait for it.
settle
sleep 1
settle
check "the uninstaller removes C:\\Program Files\\FLUMO" test ! -e "$installed"
# The uninstaller ran from a copy in the temporary folder, which Windows deletes at the next
# restart: restart the prefix as Windows would be.
wineboot -r >/dev/null 2>&1
settle
snapshot after
added_keys=$(comm -13 "$logs/before.keys" "$logs/after.keys")
added_files=$(comm -13 "$logs/before.files" "$logs/after.files")
listed() { grep -c . <<<"$1"; head -n 8 <<<"$1" | sed 's/^/       /'; }
echo "     registry keys added over the run:"
listed "$added_keys"
echo "     files and folders added over the run:"
listed "$added_files"
ours() { grep -i -E 'flumo|FLUMO developers' <<<"$1" || true; }
check "no registry key of ours is left: $(ours "$added_keys" | tr '\n' ' ')" test -z "$(ours "$added_keys")"
check "no file or folder of ours is left: $(ours "$added_files" | tr '\n' ' ')" test -z "$(ours "$added_files")"
check "no value of ours is left in the registry" \
    test -z "$(grep -i -l 'flumo' "$prefix"/*.reg)"

echo "== the portable zip, unpacked into a folder of its own"
# Nothing of the install is left: the zip's folder alone must hold all the game needs.
portable="$prefix/drive_c/FLUMO portable"
rm -rf "$portable"
if python3 -m zipfile -e "$build/flumo-1.0.0-win64.zip" "$portable" \
    && exe=$(find "$portable" -iname flumo.exe -print -quit) && [ -n "$exe" ]; then
    (cd "$(dirname "$exe")" && exec wine flumo.exe) >"$logs/portable.log" 2>&1 &
    game=$!
    window=$(wait_window FLUMO 60)
    if check "the portable zip's flumo.exe shows the table window" test -n "$window"; then
        check "Game > Exit ends the portable game" exit_game
    else
        sed 's/^/     /' "$logs/portable.log" | tail -n 20
    fi
    kill "$game" 2>/dev/null
    settle
else
    fail "the portable zip unpacks with a flumo.exe in it"
fi
rm -rf "$portable" "$work"

finish_checks "Windows check"
