# shellcheck shell=bash
# The installed game as a player starts it under Wine: from its Start-menu shortcut, its windows
# found by their titles, its menus chosen by their access keys, its table read off the screen by
# the snapshot tool and placed against the window's client area. Sourced after phase.sh by the
# phases that start the game, once phase_begin has set up the table, the display and the prefix.
#
#   start_game NAME          starts the game from the shortcut $link (log NAME.log): $window, $game
#   menu ACCESS-KEY ITEM-KEY / exit_game / press_return WINDOW
#   shown TITLE / gone TITLE / flumo_windows / one_flumo_window / message
#   table_reads SHOT / show_cards / table_placed SCALE
#   click ELEMENT            a click on the centre of an element of the table on the screen
# shellcheck disable=SC2317 # the waits and the checks run the functions they are given
# shellcheck disable=SC2154 # the paths are phase.sh's, $work, $started_pid and the table's the harness's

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
message() { shown FLUMO | grep -vx "$window" | head -n 1; }

# shellcheck disable=SC2046 # x and y
click() { xdotool mousemove $(centre "$1") click 1; }

# Windows keeps the scaling the player chose in the user's LogPixels; Wine reads it as it starts.
# logpixels_at DPI sets it and restarts the prefix's programs; the prefix's own value, if it has
# one, is noted the first time and put back by logpixels_restore, which the phase's end also
# calls, so that a phase stopped half-way leaves the prefix at its own scale for the next ones.
logpixels_at() {
    if [ -z "${logpixels+set}" ]; then
        logpixels=$(wine reg query 'HKCU\Control Panel\Desktop' /v LogPixels 2>/dev/null |
            sed -n 's/.*LogPixels.*REG_DWORD *\(0x[0-9a-fA-F]*\).*/\1/p')
        # shellcheck disable=SC2034 # the harness runs it at the end
        harness_at_exit=logpixels_restore
    fi
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
        >"$logs/logpixels.log" 2>&1 || stop "Wine takes LogPixels $1" "$logs/logpixels.log"
    wine_restart
}
logpixels_restore() {
    [ -n "${logpixels+set}" ] || return 0
    if [ -n "$logpixels" ]; then
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$((logpixels))" /f
    else
        wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f
    fi >/dev/null 2>&1
    unset logpixels
    wine_restart
}
