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
#  - at 100, 125, 150, 175 and 200 % (Wine's LogPixels 96 to 192), the game started from the
#    shortcut fills its window with the table, read off the screen card for card in the pictures
#    drawn for that scale;
#  - at 100 and 150 %, the game started from the shortcut and played with the keyboard alone
#    (tools/release/windows_keys.sh);
#  - a second silent install, into C:\Spiel Ärger, takes away the first one entirely (its folder,
#    its uninstaller) and starts from the Start-menu shortcut;
#  - a silent uninstall, after which no file and no registry key of ours is left in the prefix;
#  - the portable zip, unpacked into a folder of its own, starts the game and Game > Exit ends it.
# Where the table's elements and the About box's buttons lie comes from the game (table_snapshot
# --geometry), where the table lies on the screen from the snapshot tool's reading of a
# screenshot; the snapshot tool is the Linux one, built in the ci tree. Installs what it needs when
# missing (tools/install_deps.sh, with nsis and Wine's own fonts, so that menus and boxes look as
# on Windows). Screenshots go to the folder given as $1, or FLUMO_CHECK_KEEP (a new temporary
# folder by default); the logs to build/windows/check-logs.
# Prints every check; exits non-zero when any fails.
# shellcheck disable=SC2317 # the waits and the checks run the functions they are given
set -uo pipefail
# shellcheck source=tests/harness/harness.sh
source "$(dirname "$0")/../../tests/harness/harness.sh"
# shellcheck source=tools/release/windows_keys.sh
source "$(dirname "$0")/windows_keys.sh"
root=$FLUMO_SOURCE
cd "$root" || exit 1

bash tools/install_deps.sh nsis fonts-wine || stop "the packages the check needs"
for tool in wine wineserver wineboot Xvfb openbox xdotool xwininfo xprop import compare convert \
    makensis strings x86_64-w64-mingw32-g++-posix; do
    command -v "$tool" >/dev/null || stop "$tool is installed"
done
[ -f /usr/share/wine/fonts/tahoma.ttf ] || stop "Wine's own fonts are installed (fonts-wine)"

FLUMO_CHECK_KEEP=${1:-${FLUMO_CHECK_KEEP:-$(mktemp -d "${TMPDIR:-/tmp}/flumo-windows.XXXXXX")}}
harness_begin "Windows check" "" table_snapshot
[ -x "$snapshot" ] || stop "the ci build has the snapshot tool ($snapshot)"
windows_build=$root/build/windows
logs=$windows_build/check-logs
mkdir -p "$logs"
echo "screenshots and logs: $shots, $logs"

echo "== Qt for Windows"
began=$(date +%s)
tools/release/build_qt_windows.sh >"$logs/qt.log" 2>&1 || stop "Qt for Windows is built" "$logs/qt.log"
sed 's/^/     /' "$logs/qt.log"
pass "Qt for Windows in $(tail -n 1 "$logs/qt.log") ($(($(date +%s) - began)) s)"

echo "== the game, its suites and the installer (windows preset)"
began=$(date +%s)
{ cmake --preset windows >"$logs/configure.log" 2>&1 &&
    nice -n 10 cmake --build --preset windows -j 2 >"$logs/build.log" 2>&1; } ||
    stop "the Windows build" "$logs/configure.log" "$logs/build.log"
pass "the game and its suites built ($(($(date +%s) - began)) s)"
(cd "$windows_build" && cpack >"$logs/cpack.log" 2>&1) || stop "cpack" "$logs/cpack.log"
installer=$windows_build/flumo-1.0.0-win64.exe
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

# An X display of our own with a window manager, for the suites and the game.
start_xvfb 1280x1024x24
start_openbox

echo "== suites under Wine"
# The suites run in the build folder's own prefix (cmake/wine_run.sh).
wine_prefix "$windows_build/wineprefix"
began=$(date +%s)
if ctest --preset windows >"$logs/ctest.log" 2>&1; then
    pass "engine and UI suites under Wine: $(grep 'tests passed' "$logs/ctest.log") ($(($(date +%s) - began)) s)"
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
wine_restart

echo "== a fresh Wine prefix, as a Windows installation has it"
prefix=$windows_build/wine-check
wine_prefix "$prefix" fresh
msinfo_dir='C:\Program Files\Common Files\Microsoft Shared\MSInfo'
mkdir -p "$prefix/drive_c/Program Files/Common Files/Microsoft Shared/MSInfo"
cp "$prefix/drive_c/windows/system32/msinfo32.exe" \
    "$prefix/drive_c/Program Files/Common Files/Microsoft Shared/MSInfo/msinfo32.exe"
{ wine reg add 'HKLM\SOFTWARE\Microsoft\Shared Tools\MSInfo' /v Path /t REG_SZ \
    /d "$msinfo_dir\\msinfo32.exe" /f &&
    wine reg add 'HKLM\SOFTWARE\Microsoft\Shared Tools Location' /v MSInfo /t REG_SZ \
        /d "$msinfo_dir" /f; } >"$logs/msinfo.log" 2>&1 ||
    stop "the registry names the system information tool" "$logs/msinfo.log"
wine_settle
echo "     $msinfo_dir\\msinfo32.exe and its two registry values"

# The prefix's registry keys, files and folders, to compare before and after.
prefix_contents() {
    cat "$prefix"/*.reg | sed -n 's/^\(\[[^]]*\]\).*/\1/p' | sort -u >"$logs/$1.keys"
    (cd "$prefix/drive_c" && find . -type f -o -type d | sort) >"$logs/$1.files"
}
prefix_contents before

# The installer as a Windows player meets it: the entry in the list of programs, the size, and
# the wizard driven by its keys (Return takes a page's default button, Escape cancels).
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\FLUMO'
# entry_value NAME: "TYPE DATA" of a value of the program's Uninstall entry, as reg shows it.
entry_value() {
    wine reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$1 *\(REG_[A-Z_]*\) *\(.*\)\$/\1 \2/p"
}
# entry_checks FOLDER: the Uninstall entry names the install in FOLDER (a Windows path) as the list
# of programs shows it: one line per value, its type and what it holds (@ stands for FOLDER).
entry_checks() {
    local folder=$1 name type wanted value
    while read -r name type wanted; do
        value=$(entry_value "$name")
        wanted=${wanted//@/$folder}
        check "the Uninstall entry's $name is $type: ${value#* }" test "$value" = "$type $wanted"
    done <<'VALUES'
DisplayName REG_SZ FLUMO
DisplayVersion REG_SZ 1.0.0
Publisher REG_SZ The FLUMO developers
DisplayIcon REG_SZ @\flumo.exe
InstallLocation REG_SZ @
UninstallString REG_SZ "@\Uninstall.exe"
QuietUninstallString REG_SZ "@\Uninstall.exe" /S
URLInfoAbout REG_SZ https://github.com/flumogame/flumo
NoModify REG_DWORD 0x1
NoRepair REG_DWORD 0x1
VALUES
}
# size_checks FOLDER: the entry's EstimatedSize (a REG_DWORD in KB) is the size of the installed
# files, to the few KB that rounding adds; no program or library carries debug sections.
size_checks() {
    local folder=$1 value kb estimated debug
    value=$(entry_value EstimatedSize)
    kb=$(($(find "$folder" -type f -printf '%s\n' | paste -sd+ | bc) / 1024))
    estimated=$((${value#REG_DWORD }))
    check "the Uninstall entry's EstimatedSize is REG_DWORD, the installed size: $estimated KB for $kb KB of files ($((kb / 1024)) MB)" \
        test "${value%% *}" = REG_DWORD -a "$estimated" -ge $((kb - 8)) -a "$estimated" -le $((kb + 8))
    debug=$(find "$folder" -type f \( -iname '*.dll' -o -iname '*.exe' \) ! -name Uninstall.exe \
        -exec sh -c 'x86_64-w64-mingw32-objdump -h "$1" | grep -q " \.debug_" && echo "${1##*/}"' _ {} \; |
        tr '\n' ' ')
    check "the installed programs and libraries are stripped: no debug sections${debug:+ (in: $debug)}" \
        test -z "$debug"
}
# The wizard's windows, its question boxes too, are all titled as the installer.
setup_windows() { xdotool search --onlyvisible --name '^FLUMO Setup$' 2>/dev/null; }
# new_setup_window WINDOW...: a window of the installer's that is none of those given.
new_setup_window() { setup_windows | grep -vxF "$(printf '%s\n' "$@")" | head -n 1; }
has_new_setup_window() { [ -n "$(new_setup_window "$@")" ]; }
# setup_key WINDOW KEY: presses a key in one of the installer's windows.
setup_key() {
    xdotool windowactivate --sync "$1" 2>/dev/null
    xdotool key "$2"
}
# page_shot NAME: the wizard's page as it shows now, into $work/page-NAME.png.
page_shot() { import -window "$wizard" "$work/page-$1.png" 2>/dev/null; }
page_changed() {
    page_shot now && ! compare -metric AE "$work/page-$1.png" "$work/page-now.png" null: 2>/dev/null
}
# next_page NAME: Return on the page shown, which is NAME, until another page shows.
next_page() { page_shot "$1" && setup_key "$wizard" Return && wait_for 20 page_changed "$1"; }
# The Welcome and the Finish page show the installer's side picture, dark blue, at their left.
side_picture() {
    local colour red blue
    page_shot side || return 1
    colour=$(convert "$work/page-side.png" \
        -format '%[fx:int(255*p{20,150}.r)] %[fx:int(255*p{20,150}.b)]' info:) || return 1
    read -r red blue <<<"$colour"
    [ "$red" -lt 60 ] && [ "$blue" -gt 90 ]
}
installer_ended() { ! kill -0 "$setup_pid" 2>/dev/null; }
# welcome_shown QUESTION: a window of the installer's other than the question box shows the
# Welcome page; sets $wizard.
welcome_shown() { wizard=$(new_setup_window "$1") && [ -n "$wizard" ] && side_picture; }
# wizard_over_install NAME: starts the installer over an installed FLUMO as a player does (its log
# NAME.log), answers Yes to removing the old version and waits for the wizard's Welcome page:
# sets $wizard. When the installer does not get there, the screen goes to $shots/NAME.png.
wizard_over_install() {
    local question
    start "$logs/$1.log" wine "$installer"
    setup_pid=$started_pid
    if ! question=$(x11_window '^FLUMO Setup$' 60 "$setup_pid"); then
        screenshot "$1"
        return 1
    fi
    echo "     the installer asks whether to remove the installed FLUMO: Yes"
    setup_key "$question" Return
    wait_for 30 welcome_shown "$question" || {
        screenshot "$1"
        echo "     the installer's windows now: $(setup_windows | tr '\n' ' ')(the question was $question)"
        return 1
    }
}
# The installed files and folders with their sizes, to compare.
install_listing() { (cd "$installed" 2>/dev/null && find . -mindepth 1 -printf '%P %s\n' | LC_ALL=C sort); }

echo "== silent install"
wine "$installer" /S >"$logs/install.log" 2>&1
wine_settle
installed="$prefix/drive_c/Program Files/FLUMO"
check "the installer puts flumo.exe, Qt and the runtime in C:\\Program Files\\FLUMO" \
    test -f "$installed/flumo.exe" -a -f "$installed/Qt6Widgets.dll" \
    -a -f "$installed/platforms/qwindows.dll" -a -f "$installed/libstdc++-6.dll"
start_menu_link() { find "$prefix/drive_c" -iname 'FLUMO.lnk' -print -quit; }
link=$(start_menu_link)
require "a Start-menu entry: ${link#"$prefix/drive_c/"}" test -n "$link"
check "an uninstaller" test -f "$installed/Uninstall.exe"
entry_checks 'C:\Program Files\FLUMO'
size_checks "$installed"

# shown TITLE: the ids of the visible windows of that title now.
shown() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null; }
gone() { [ -z "$(shown "$1")" ]; }
flumo_windows() { shown FLUMO | wc -l; }
one_flumo_window() { [ "$(flumo_windows)" -eq 1 ]; }
# press_return WINDOW: presses Return in that window, as on its default button.
press_return() {
    xdotool windowactivate --sync "$1" 2>/dev/null
    xdotool key Return
}
field() { sed -n "s/^ *$2: *\(-\?[0-9]*\).*/\1/p" <<<"$1"; }
# start_game NAME: starts the installed game from its Start-menu shortcut, as a player does:
# Wine's start opens the .lnk and runs the program it points to (its /wait does not wait for a
# shortcut's program: start ends once the game runs). A shortcut that points nowhere starts
# nothing: start shows Wine's Error box instead, and the log says what the shortcut names. Sets
# $window once the table window shows (empty when it does not within a minute, or at once on the
# Error box, and then every program of the prefix is ended), and $game, the game's process.
start_game() {
    start "$logs/$1.log" wine start /wait /unix "$link"
    window=$(wine_window '^FLUMO$' flumo.exe "$started_pid") || window=
    game=$(wine_program flumo.exe) || game=
    [ -z "$window" ] || return 0
    shortcut_cause >>"$logs/$1.log"
    # Nothing that the failed start left running, its Error box, stays for the next steps.
    wine_restart
}
# Why the shortcut started no game: the programs it names (the Windows paths in the .lnk), each
# said missing when no such file is installed, and Wine's Error box if it shows one.
shortcut_cause() {
    local target path
    strings -e S -n 6 "$link" | LC_ALL=C grep -aoiE '[a-z]:\\.*\.exe$' | sort -u | while read -r target; do
        path=${target#?:\\}
        if [ -f "$prefix/drive_c/${path//\\//}" ]; then
            echo "the shortcut starts $target"
        else
            echo "the shortcut starts $target: no such file is installed"
        fi
    done
    ! _x11_window_up '^Error$' || echo "Wine shows its Error box (start: File not found)"
}
game_ended() { [ -n "$game" ] && ! kill -0 "$game" 2>/dev/null; }
# The game's windows are the X windows of flumo.exe: the table, its boxes and its menus.
popups() { xdotool search --onlyvisible --class flumo 2>/dev/null | sort; }
new_popup() { [ -n "$(comm -13 <(echo "$1") <(popups))" ]; }
# menu ACCESS-KEY ITEM-KEY: chooses a menu command on the table window with its access keys, the
# item once its menu shows.
menu() {
    local before
    xdotool windowactivate --sync "$window" 2>/dev/null
    before=$(popups)
    xdotool key --window "$window" "alt+$1"
    wait_for 5 new_popup "$before" || return 1
    xdotool key "$2"
}
# exit_game: chooses Game > Exit; succeeds when the program has ended within 20 seconds.
exit_game() { menu g x && wait_for 20 game_ended; }
# table_reads SHOT: a screenshot in which the snapshot tool reads the table, card for card. The
# first pictures after the window shows may be of the window before the game has drawn it.
table_reads() { screenshot "$1" && read_table "$1"; }
# client_area: the table window's client area, $width x $height at $cx,$cy on the screen.
client_area() {
    local geometry
    geometry=$(xwininfo -id "$window")
    width=$(field "$geometry" Width)
    height=$(field "$geometry" Height)
    cx=$(field "$geometry" "Absolute upper-left X")
    cy=$(field "$geometry" "Absolute upper-left Y")
}
# The table as the game lays it out, in its own pixels.
read -r _ _ table_width table_height < <(element table) || stop "the game's table has a size"
# at SCALE LENGTH: a length of the table on a screen of that scale, in its pixels.
at() { awk -v s="$1" -v l="$2" 'BEGIN { printf "%d", l * s + 0.5 }'; }
# window_fits SCALE ROWS: the client area is as wide as the table at that scale, to the pixel that
# rounding may add, and higher than the table's rows: the menu bar lies above them.
window_fits() {
    local wanted
    wanted=$(at "$1" "$table_width")
    [ "$width" -ge $((wanted - 1)) ] && [ "$width" -le $((wanted + 1)) ] && [ "$height" -gt "$2" ]
}
# table_placed SCALE: the table's checks once its screenshot has been read: the window as wide as
# the table, which lies at the bottom of the client area, below the menu bar.
table_placed() {
    local rows
    rows=$(at "$1" "$table_height")
    client_area
    echo "     table window ${width}x$height at $cx,$cy, the table read at $table_x,$table_y"
    check "the client area is as wide as the table at $1 ($(at "$1" "$table_width")), with the table's $rows rows below the menu bar: ${width}x$height" \
        window_fits "$1" "$rows"
    check "the table fills the client area below the menu bar: read at $table_x,$table_y, expected $cx,$((cy + height - rows))" \
        at_bottom "$((cy + height - rows))"
}
# at_bottom Y: the table lies at the client area's left edge and at Y, or the row above or below,
# where the menu bar's height and the table's did not round to whole pixels alike.
at_bottom() {
    [ "$table_x" -eq "$cx" ] && [ "$table_y" -ge $(($1 - 1)) ] && [ "$table_y" -le $(($1 + 1)) ]
}

echo "== the installed game, from its Start-menu shortcut"
start_game flumo
[ -n "$window" ] || stop "the Start-menu shortcut starts the game: the table window appears" \
    "$logs/flumo.log"
pass "the Start-menu shortcut starts the game: the table window appears"
xdotool mousemove 0 0
if wait_for 20 table_reads first; then
    pass "the screen shows the table with the game's cards ($shots/first.png):"
    show_cards
else
    show_cards
    stop "the screen shows the table with the game's cards ($shots/first.png)" "$logs/flumo.log"
fi
table_placed 1

# shellcheck disable=SC2046 # x and y
click() { xdotool mousemove $(centre "$1") click 1; }
centre_piles() { sed -n 's/^left pile: //p' <<<"$cards"; }
# The player's band: every picture of the player's columns. Only the player changes it.
band=$(awk '$1 ~ /^BlueImage_/ { print $1 }' "$work/geometry")
# shellcheck disable=SC2086 # one element a word
shot() { screenshot "$1" && crop "band-$1" "$1" $band; }
band_changed() { shot "$2" && differ "band-$1" "band-$2"; }

dealt=$(centre_piles)
click SpitACard
spat_read() { table_reads spat && [ "$(centre_piles)" != "$dealt" ]; }
wait_for 5 spat_read
spat=$(centre_piles)
check "a click on the Spit bar spits: centre piles \"$dealt\" became \"$spat\"" \
    test -n "$spat" -a "$spat" != "$dealt"

# A card play: the front card of each column in turn until one goes to a centre pile. A card
# that fits leaves its column at once: half a second to see it go. With no card to play, a click
# on the draw pile spits.
message_up() { [ "$(flumo_windows)" -gt 1 ]; }
# respat SHOT: a screenshot whose centre piles are not those $before names: the draw pile spat.
respat() { table_reads "$1" && [ "$(centre_piles)" != "$before" ]; }
spat_or_refused() { message_up || respat "$1"; }
message() { shown FLUMO | grep -vx "$window" | head -n 1; }
played=
for attempt in 1 2 3 4 5 6; do
    for c in 0 1 2 3 4; do
        shot "before-$attempt-$c"
        click "BlueImage_$c"
        if wait_for 0.5 band_changed "before-$attempt-$c" "after-$attempt-$c"; then
            played=$c
            echo "     played the front card of column $c"
            break 2
        fi
    done
    # No card fitted when it was clicked. The draw pile spits when nobody has a move; when the
    # player has one after all (the computer changed a pile meanwhile), the refusal's message is
    # answered, so that it holds off none of the next clicks.
    table_reads "respit-$attempt-before"
    before=$(centre_piles)
    click BDeckImage
    wait_for 5 spat_or_refused "respit-$attempt"
    if message_up; then
        press_return "$(message)"
        wait_for 5 one_flumo_window
    fi
done
check "a click on a playable front card plays it: the player's band changed" test -n "$played"

# A refused spit: while the player has a move, a click on the draw pile shows a modal message.
# While it is up, clicks on the table do nothing; Return closes it. The screen says whether a
# front card fits a centre pile; with none, the click spits, and the next try has new piles. A
# click clears the move the table watch noted, and its next tick (Timer2) notes it again: until
# then a click spits, so each try follows the last click by the time a screenshot takes.
has_move() {
    local card
    while read -r card; do
        { fits "$card" "$(pile left)" || fits "$card" "$(pile right)"; } && return 0
    done < <(row "your front row")
    return 1
}
modal=
for attempt in 1 2 3 4 5 6; do
    wait_for 5 table_reads "refuse-$attempt"
    before=$(centre_piles)
    if has_move; then
        echo "     a front card fits a centre pile ($before)"
    fi
    click BDeckImage
    if wait_for 2 message_up; then
        shot held-before
        for c in 0 1 2 3 4; do click "BlueImage_$c"; done
        # A click that played would move its card at once.
        observe 0.5
        shot held-after
        if same band-held-before band-held-after; then modal=1; fi
        press_return "$(message)"
        wait_for 5 one_flumo_window
        break
    fi
    wait_for 2 respat "refused-$attempt"
done
check "a refused spit's message box is modal: clicks on the table did nothing while it was up" \
    test -n "$modal"
check "... and Return closed it" one_flumo_window

if menu h s && help=$(x11_window '^Flumo Help$' 20); then
    pass "Help > Help Screen opens the help window"
    press_return "$help"
    wait_for 5 gone 'Flumo Help'
    check "... and its Ok closes it" gone 'Flumo Help'
else
    fail "Help > Help Screen opens the help window"
fi

frame_centre() { # frame_centre WINDOW [-frame]: "x y", the centre of the window (of its frame)
    local geometry
    geometry=$(xwininfo ${2:+"$2"} -id "$1")
    echo "$(($(field "$geometry" "Absolute upper-left X") + $(field "$geometry" Width) / 2))" \
        "$(($(field "$geometry" "Absolute upper-left Y") + $(field "$geometry" Height) / 2))"
}
about_centred() {
    local bx by tx ty
    read -r bx by < <(frame_centre "$about")
    read -r tx ty < <(frame_centre "$window" -frame)
    [ $((bx > tx ? bx - tx : tx - bx)) -le 16 ] && [ $((by > ty ? by - ty : ty - by)) -le 16 ]
}
# about_click BUTTON: a click on the About box's button, where the box lays it out.
about_click() {
    local geometry x y w h
    geometry=$(xwininfo -id "$about")
    read -r x y w h < <(element "$1" about) || return 1
    xdotool mousemove $(($(field "$geometry" "Absolute upper-left X") + x + w / 2)) \
        $(($(field "$geometry" "Absolute upper-left Y") + y + h / 2)) click 1
}
if menu h a && about=$(x11_window '^About FLUMO$' 20); then
    pass "Help > About Flumo opens the About box"
    # The window manager places the box once it has framed it.
    wait_for 5 about_centred
    screenshot about
    state=$(xprop -id "$about" _NET_WM_STATE)
    check "the About box is out of the task bar ($state)" grep -q SKIP_TASKBAR <<<"$state"
    echo "     About box centre $(frame_centre "$about"); table window centre $(frame_centre "$window" -frame)"
    check "the About box is centred over the table window (within 16 pixels)" about_centred
    about_click cmdSysInfo
    tool=$(x11_window '^About System Information$' 30) || tool=
    check "System Info starts the system information tool that the registry names" test -n "$tool"
    # The tool's own OK closes it; taskkill ends it if that did not.
    if [ -n "$tool" ]; then
        press_return "$tool"
        wait_for 10 gone 'About System Information'
    fi
    gone 'About System Information' || wine taskkill /im msinfo32.exe >/dev/null 2>&1
    # A click on OK: Return would press System Info again, which has the focus now.
    about_click cmdOK
    wait_for 5 gone 'About FLUMO'
    check "... and OK closes the About box" gone 'About FLUMO'
else
    fail "Help > About Flumo opens the About box"
fi

check "Game > Exit ends the program" exit_game
stop_processes "$game"
wine_settle

# Windows keeps the scaling the player chose in the user's LogPixels; Wine reads it as it starts.
# The prefix's own value, if it has one, is put back afterwards.
logpixels=$(wine reg query 'HKCU\Control Panel\Desktop' /v LogPixels 2>/dev/null |
    sed -n 's/.*LogPixels.*REG_DWORD *\(0x[0-9a-fA-F]*\).*/\1/p')
for dpi in 96 120 144 168 192; do
    scale=$(awk -v dpi="$dpi" 'BEGIN { print dpi / 96 }')
    percent=$((dpi * 100 / 96))
    echo "== at $percent % (LogPixels $dpi)"
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        >"$logs/logpixels.log" 2>&1 || stop "Wine takes LogPixels $dpi" "$logs/logpixels.log"
    wine_restart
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
    case $dpi in 96 | 144) windows_keys "$percent" ;; esac
done
if [ -n "$logpixels" ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$((logpixels))" /f
else
    wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f
fi >/dev/null 2>&1
wine_restart

echo "== the installer run again over the install: Yes to removing it, then Cancel"
# Cancelled on its last page before it installs: the old install stays whole and starts.
before=$(install_listing)
if wizard_over_install reinstall-cancelled; then
    pass "... then the wizard shows its Welcome page"
    if ! { next_page welcome && next_page licence && next_page folder; }; then
        fail "Return leads through the wizard to its Start Menu page"
    fi
    setup_key "$wizard" Escape
    if wait_for 20 has_new_setup_window "$wizard"; then
        echo "     Cancel on the Start Menu page; the installer asks whether to quit: Yes"
        setup_key "$(new_setup_window "$wizard")" Return
    fi
    wait_for 30 installer_ended
    check "the installer ends once cancelled" installer_ended
else
    fail "... then the wizard shows its Welcome page"
fi
# An installer left open by a failed step ends here, as a restart of Windows would end it.
installer_ended || wine_restart
wine_settle
after=$(install_listing)
# What follows needs the install: the wizard's run asks about it, the second install removes it.
require "the install cancelled after Yes leaves C:\\Program Files\\FLUMO whole: the $(grep -c . <<<"$before") files and folders as before (now $(grep -c . <<<"$after"))" \
    test -n "$before" -a "$before" = "$after"
check "... and its Uninstall entry: DisplayVersion $(entry_value DisplayVersion)" \
    test -n "$(entry_value DisplayVersion)"
link=$(start_menu_link)
start_game flumo-kept
if [ -n "$window" ]; then
    pass "... and its Start-menu shortcut starts the game: the table window appears"
    xdotool mousemove 0 0
    check "... with the table's cards on the screen ($shots/kept.png)" wait_for 20 table_reads kept
    check "Game > Exit ends the program" exit_game
else
    fail "... and its Start-menu shortcut starts the game: the table window appears"
    tail -n 20 "$logs/flumo-kept.log" | sed 's/^/     /'
fi
stop_processes "$game"
wine_settle

echo "== the installer's wizard over the install: Yes, every page, the Finish page's choices"
desktop_link() { find "$prefix/drive_c/users" -ipath '*/Desktop/FLUMO.lnk' -print -quit; }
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
link=$(start_menu_link)

echo "== a second install, into another folder"
# Into a folder with a blank and a letter beyond ASCII. NSIS takes the folder as the rest of the
# command line, unquoted, as a player types it: Wine would quote a word with a blank in it, so the
# folder goes as two words.
other='C:\Spiel Ärger'
other_unix="$prefix/drive_c/Spiel Ärger"
wine "$installer" /S '/D=C:\Spiel' 'Ärger' >"$logs/install-again.log" 2>&1
wine_settle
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

echo "== silent uninstall"
wine "$other_unix/Uninstall.exe" /S >"$logs/uninstall.log" 2>&1
# The uninstaller runs on from a copy of itself in the temporary folder.
wait_for 60 test ! -e "$other_unix"
wine_settle
check "the uninstaller removes $other" test ! -e "$other_unix"
# Windows deletes that copy at the next restart: restart the prefix as Windows would be.
wineboot -r >/dev/null 2>&1
wine_settle
prefix_contents after
added_keys=$(comm -13 "$logs/before.keys" "$logs/after.keys")
added_files=$(comm -13 "$logs/before.files" "$logs/after.files")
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
