# shellcheck shell=bash
# A game played with the keyboard only, shared by the key proofs of each display server. The proof
# has started the game as a player starts it and defines:
#   press KEY...           sends the keys one after the other, a moment apart, through the
#                          display's own keyboard to the focused window: xkb key names (1, j,
#                          Return), alt+g for G held with Alt
#   messages_up            how many of the game's message boxes are on the screen
#   shot NAME              a screenshot NAME ($shots/NAME.png)
# and then runs, in this order:
#   walk_table NAME        waits for the table on the screen (screenshot NAME)
#   walk_spit NAME         J with the Spit bar shown spits: the empty centre piles show cards
#   walk_refused NAME      J while a front card fits opens "You have a move.", Return closes it
#   walk_play SECONDS [KEY...]
#                          plays every front card that fits as it comes, by the column's key
#                          (1 to 5, or the KEYs given for the five columns), answering every
#                          message with Return and spitting with J when nothing fits, until each
#                          column's key has played a card or the time is up; a check per key
#   walk_deal NAME         Alt+G, D deals anew: the centre piles are empty again and the Spit
#                          bar is back
#   walk_exit PID          Alt+G, X ends the game, once any message is answered: the process PID
#                          ends
# Everything is read off the screen by the snapshot tool, at whatever scale the table is drawn; a
# step that fails shows the end of $walk_log ($work/game.log by default).
# Sourced after tests/harness/harness.sh, not run.

front_card() { row "your front row" | sed -n "$(($1 + 1))p"; } # front_card COLUMN
_walk_read() { shot "$1" && read_table "$1"; }
_walk_bar() { _walk_read "$1" && grep -qx "Spit bar: shown" <<<"$cards"; }
_walk_messages() { [ "$(messages_up)" -eq "$1" ]; }
_walk_piles_empty() { [ "$(pile left)" = empty ] && [ "$(pile right)" = empty ]; }

walk_table() {
    if wait_for 20 _walk_read "$1"; then
        pass "the screen shows the table with the game's cards at $table_x,$table_y ($1.png):"
        show_cards
    else
        show_cards
        stop "the screen shows the table with the game's cards ($1.png)" "${walk_log:-$work/game.log}"
    fi
}

# Only a spit puts cards onto empty centre piles; the screen is read at whatever scale it has.
_walk_spat() { _walk_read "$1" && [ "$(pile left)" != empty ] && [ "$(pile right)" != empty ]; }
walk_spit() {
    wait_for 5 _walk_bar "$1-before" || stop "the Spit bar is on the table ($1-before.png)"
    _walk_piles_empty || stop "the centre piles are empty before the first spit ($1-before.png)"
    press j
    if wait_for 5 _walk_spat "$1"; then
        pass "J spat: the empty centre piles show $(pile left) and $(pile right) ($1.png)"
    else
        show_cards
        stop "J with the Spit bar shown spat no cards onto the screen ($1.png)" "${walk_log:-$work/game.log}"
    fi
}

# The column whose front card fits a centre pile as the last reading shows them, or nothing;
# the columns given are left out.
_walk_fitting() {
    local column card
    for column in 0 1 2 3 4; do
        [[ " $* " != *" $column "* ]] || continue
        card=$(front_card "$column")
        [ "$card" != empty ] || continue
        if fits_centre "$card"; then
            echo "$column"
            return 0
        fi
    done
    return 1
}

_walk_answer() { # answers an open message with Return; fails when none is open
    [ "$(messages_up)" -gt 0 ] || return 1
    press Return
    wait_for 5 _walk_messages 0 || stop "Return closes the game's message"
    _walk_answered=$((_walk_answered + 1))
}

walk_refused() {
    local deadline=$((SECONDS + 30)) column
    while [ "$SECONDS" -lt "$deadline" ]; do
        _walk_answer && continue
        _walk_read "$1-look" || continue
        if column=$(_walk_fitting); then
            # The table watch notes the move within half a second.
            observe 0.7
            press j
            if wait_for 3 _walk_messages 1; then
                pass "J while the front card $(front_card "$column") of column $((column + 1)) fits opened the game's message"
                shot "$1"
                press Return
                if wait_for 5 _walk_messages 0; then
                    pass "Return answered the message: it is gone ($1.png)"
                else
                    stop "Return left the message up"
                fi
                return 0
            fi
            # The computer may have taken the move meanwhile.
            continue
        fi
        grep -qx "Spit bar: shown" <<<"$cards" && press j
        sleep 0.2
    done
    fail "no J while a front card fitted opened the game's message within 30 seconds"
}

_walk_left() { # _walk_left NAME COLUMN CARD: that column's front card is no longer CARD
    _walk_read "$1" && [ "$(front_card "$2")" != "$3" ]
}
walk_play() {
    local seconds=$1 deadline column card key n=${_walk_n:-0} left=5
    shift
    local keys=("$@")
    [ ${#keys[@]} -eq 5 ] || keys=(1 2 3 4 5)
    local played=("" "" "" "" "") tries=(0 0 0 0 0) dead=()
    _walk_answered=0
    deadline=$((SECONDS + seconds))
    while [ "$((left - ${#dead[@]}))" -gt 0 ] && [ "$SECONDS" -lt "$deadline" ]; do
        _walk_answer && continue
        n=$((n + 1))
        _walk_n=$n
        _walk_read "play-$n" || continue
        if column=$(_walk_fitting "${dead[@]}"); then
            card=$(front_card "$column")
            key=${keys[column]}
            press "$key"
            # A card that fits leaves its column at once: half a second to see it go.
            if ! wait_for 0.5 _walk_left "play-$n-after" "$column" "$card"; then
                # Unless the computer has covered the pile it fitted meanwhile.
                fits_centre "$card" || continue
                tries[column]=$((tries[column] + 1))
                if [ "${tries[column]}" -ge 3 ]; then
                    fail "the key $key left the front card $card in column $((column + 1)) three times while it fitted a centre pile (play-$n-after.png)"
                    dead+=("$column")
                fi
                continue
            fi
            if on_centre "$card"; then
                if [ -z "${played[column]}" ]; then
                    played[column]=$card
                    left=$((left - 1))
                    pass "the key $key played the front card $card of column $((column + 1)) onto a centre pile (play-$n-after.png)"
                fi
            elif [ "$(messages_up)" -eq 0 ]; then
                fail "the front card $card left column $((column + 1)) on the key $key, but no centre pile shows it (play-$n-after.png)"
            fi
            continue
        fi
        grep -qx "Spit bar: shown" <<<"$cards" && press j
        sleep 0.2
    done
    local missing=()
    for column in 0 1 2 3 4; do
        [ -n "${played[column]}" ] || missing+=("${keys[column]}")
    done
    local answered="$_walk_answered messages"
    [ "$_walk_answered" != 1 ] || answered="1 message"
    check "each of the keys ${keys[*]} played its column's card within $seconds seconds${missing[*]:+ (not: ${missing[*]})}; Return answered $answered on the way" \
        [ ${#missing[@]} -eq 0 ]
}

# A deal empties both centre piles and the table watch brings the Spit bar back.
_walk_dealt() { _walk_bar "$1" && _walk_piles_empty; }
walk_deal() {
    _walk_read "$1-before" && ! _walk_piles_empty \
        || stop "the centre piles show cards before the deal ($1-before.png)"
    press alt+g d
    if wait_for 5 _walk_dealt "$1"; then
        pass "Alt+G, D dealt anew: both centre piles are empty and the Spit bar is back ($1.png)"
    else
        show_cards
        stop "Alt+G, D dealt no new round onto the screen ($1.png)" "${walk_log:-$work/game.log}"
    fi
}

_walk_ended() { ! kill -0 "$1" 2>/dev/null; }
walk_exit() {
    # The last card played may have emptied the front row: the round's end shows its message at
    # the table watch's next tick, and the player answers it before going to the menu.
    observe 1
    if _walk_answer; then
        echo "     Return answered the message of the round's end first"
    fi
    press alt+g x
    if wait_for 5 _walk_ended "$1"; then
        pass "Alt+G, X ended the game"
    else
        shot exit-failed
        fail "Alt+G, X left the game running, with $(messages_up) messages up (exit-failed.png)"
    fi
}
