#!/usr/bin/env bash
# The installed game, started from its Start-menu shortcut, played with the mouse: a spit and a
# card play through real clicks; a refused spit's message holds off clicks on the table; Help and
# About open from the menu, the About box out of the task bar and centred; System Info starts the
# tool the registry names; Game > Exit ends the program.
# shellcheck disable=SC2317 # the waits and the checks run the functions they are given
set -uo pipefail
# shellcheck source=tests/windows/proof/phase.sh
source "$(dirname "$0")/phase.sh"
phase_begin play table display prefix
# shellcheck source=tests/windows/proof/game.sh
source "$_phase_dir/game.sh"

echo "== the installed game played with the mouse"
link=$(start_menu_link)
start_game flumo-play
[ -n "$window" ] || stop "the Start-menu shortcut starts the game: the table window appears" \
    "$logs/flumo-play.log"
pass "the Start-menu shortcut starts the game: the table window appears"
xdotool mousemove 0 0
wait_for 20 table_reads play ||
    stop "the screen shows the table with the game's cards ($shots/play.png)" "$logs/flumo-play.log"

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
        fits_centre "$card" && return 0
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
finish_checks "$checks_name"
