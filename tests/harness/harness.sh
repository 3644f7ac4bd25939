# shellcheck shell=bash
# The harness of the proofs that play the game on a display. A proof sources it, calls
# harness_begin, starts the display servers it needs and the game as a player starts it, and
# reads what the screen shows; every process started here ends with the proof, and the run's
# folder goes with it. The reporting (pass, fail, check, stop, skip, finish_checks, wait_for)
# is checks.sh's, the build and the install flumo_program.sh's, both beside it. Sourced, not run.
#
#   harness_begin NAME [BUILD TARGET...]
#       names the proof, makes the run's folder $work (readable by a player that is another
#       user, so a checkout in root's home need not be), and the folder of its screenshots,
#       $shots (FLUMO_CHECK_KEEP when set); with BUILD (may be empty: built here) it sets
#       $build, built for the targets, and $snapshot, the snapshot tool when it was built
#   table_geometry           where the elements lie, from $snapshot (harness_begin calls it when
#                            it finds the tool in the build)
#   harness_at_exit=COMMAND  a command run at the end, once every process started here has ended
#                            (a fresh root's removal)
#   start LOG COMMAND...     runs a command in the background, its output in LOG; it and what it
#                            started end with the run; sets $started_pid
#   observe SECONDS          the one fixed wait: a time in which something must NOT happen
#
# Display servers, each on a number or socket of its own:
#   start_xvfb [WxHxDEPTH]   Xvfb on the first free display number; exports DISPLAY
#   start_openbox            openbox on that display, waits until it manages the screen
#   start_weston             Weston headless, one 1024x768 output; exports WAYLAND_DISPLAY
#   need_sway                skips the proof unless sway, wtype, grim and Qt's Wayland platform are
#                            installed; qt_wayland_plugin prints that platform's plugin
#   start_sway               sway headless, one 1024x768 output, with a virtual mouse in its
#                            seat; as root, sway and whatever runs through as_player run as nobody
#   as_player COMMAND...     runs a command as the player of the sway session
# The game, as a player starts it:
#   install_game             installs $build into $work/installed and sets $game to the program
#                            the menu entry's Exec line starts there
#   x11_window TITLE [SECONDS [PID]]
#                            waits (20 s, or until process PID ends) for a mapped window of
#                            that title, prints its id
# Wine, on the X display:
#   wine_prefix PREFIX [fresh]
#                            runs what follows in that Wine prefix (exports WINEPREFIX), quiet and
#                            with no Mono or Gecko set-up, in a UTF-8 locale as a desktop has it
#                            (exports LC_ALL); with fresh, made anew by wineboot. The prefix's
#                            wineserver, and every program in it, ends with the run
#   wine_settle              waits (a minute at most) until every program of the prefix has ended
#   wine_restart             ends every program of the prefix, as a restart of Windows would, so
#                            that the next one reads the settings anew
#   wine_program NAME        the process of the Windows program NAME (flumo.exe) running in the
#                            prefix; fails when none runs
#   wine_window TITLE NAME PID
#                            waits (a minute) for a mapped window of that title from the program
#                            NAME, which the process PID starts (Wine's start, which ends once the
#                            program runs), prints its id; fails at once when PID has ended with
#                            NAME not running, or when Wine shows its Error box instead (start's
#                            "File not found")
# Screens:
#   screenshot NAME          the whole screen into $shots/NAME.png (Xvfb, Weston or sway)
#   read_table NAME          the snapshot tool reads $shots/NAME.png: $cards, and $table_x and
#                            $table_y, where the table lies on the screen; fails without a table
#   row WHAT / pile WHAT     a row ("your front row": one card a line) or a pile ("left") of $cards
#   element NAME [about]     "x y w h" of a named element of the table (of the About box), as
#                            the game lays it out
#   centre NAME              "x y" on the screen of that element's centre
#   crop OUT NAME ELEMENT... the part of screenshot NAME that the elements cover, into $work/OUT.png
#   same A B / differ A B    the crops A and B are equal (differ), pixel for pixel
#   fits CARD TOP            the game's rule: the card fits a centre pile showing TOP
_harness_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/harness/checks.sh
source "$_harness_dir/checks.sh"
# shellcheck source=tests/harness/flumo_program.sh
source "$_harness_dir/flumo_program.sh"
app_id=io.github.flumogame.flumo

harness_begin() {
    checks_name=$1
    work=$(mktemp -d "${TMPDIR:-/tmp}/flumo-proof.XXXXXX") || stop "a folder for the run"
    chmod 755 "$work"
    mkdir -m 700 "$work/own"
    _harness_pids=()
    _harness_wine=()
    _harness_screen=
    trap _harness_end EXIT
    shots=${FLUMO_CHECK_KEEP:-$work/shots}
    mkdir -p "$shots" && shots=$(cd "$shots" && pwd) || stop "the folder $shots"
    [ $# -ge 2 ] || return 0
    local dir=$2
    shift 2
    build=$(flumo_build_dir "$dir" "$@") || stop "the build"
    snapshot=$build/tools/table_snapshot/table_snapshot
    [ ! -x "$snapshot" ] || table_geometry
}

table_geometry() {
    XDG_RUNTIME_DIR=$work/own "$snapshot" --geometry >"$work/geometry" 2>"$work/geometry.log" \
        || stop "the snapshot tool prints the table's geometry" "$work/geometry.log"
}
_about_geometry() {
    [ -s "$work/geometry-about" ] && return 0
    XDG_RUNTIME_DIR=$work/own "$snapshot" --geometry about >"$work/geometry-about" \
        2>"$work/geometry-about.log" \
        || stop "the snapshot tool prints the About box's geometry" "$work/geometry-about.log"
}

_harness_end() {
    local i
    # Wine's programs first, then the last started first: the game before its display server.
    for i in "${_harness_wine[@]}"; do
        WINEPREFIX=$i wineserver -k 2>/dev/null
    done
    for ((i = ${#_harness_pids[@]} - 1; i >= 0; i--)); do
        stop_processes "${_harness_pids[i]}"
    done
    wait 2>/dev/null
    rm -rf "$work"
    [ -z "${harness_at_exit:-}" ] || $harness_at_exit
}

start() {
    local log=$1
    shift
    "$@" >"$log" 2>&1 &
    started_pid=$!
    _harness_pids+=("$started_pid")
}

observe() { sleep "$1"; }

# Display servers

start_xvfb() {
    local size=${1:-1280x1024x24} number=$work/xvfb-${#_harness_pids[@]}
    # Xvfb takes the first number that is free and writes it to the descriptor once it listens.
    exec 3<>"$number"
    start "$work/xvfb.log" Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset
    exec 3>&-
    wait_for -p "$started_pid" 10 test -s "$number" || stop "Xvfb starts" "$work/xvfb.log"
    DISPLAY=":$(head -n 1 "$number")"
    export DISPLAY
    _harness_screen=x11
}

# openbox names itself on the root window before it has worked out the work area.
_wm_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
        && xprop -root _NET_WORKAREA 2>/dev/null | grep -q '='
}
start_openbox() {
    start "$work/openbox.log" openbox --sm-disable
    wait_for -p "$started_pid" 10 _wm_ready || stop "openbox manages the screen" "$work/openbox.log"
}

start_weston() {
    export XDG_RUNTIME_DIR=$work/own WAYLAND_DISPLAY=flumo-$$
    # Weston 12 names its renderer with --renderer, Weston 10 and 11 with --use-pixman.
    local renderer=--use-pixman
    weston --help 2>&1 | grep -q -- '--renderer=' && renderer=--renderer=pixman
    # --debug lets our own clients use the screenshooter.
    start "$work/weston.log" weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" \
        --idle-time=0 "$renderer" --width=1024 --height=768 --debug
    wait_for -p "$started_pid" 10 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" \
        || stop "Weston starts" "$work/weston.log"
    _harness_screen=weston
}

_player=()
as_player() {
    "${_player[@]}" env -i PATH=/usr/bin:/bin HOME="$work/player" XDG_RUNTIME_DIR="$work/player" \
        XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-1 ${SWAYSOCK:+SWAYSOCK="$SWAYSOCK"} "$@"
}
_sway_ready() {
    SWAYSOCK=$(find "$work/player" -maxdepth 1 -name 'sway-ipc.*.sock' -print -quit)
    [ -n "$SWAYSOCK" ] && [ -S "$work/player/wayland-1" ]
}
# qt_wayland_plugin: prints the path of Qt's Wayland platform plugin, named libqwayland-generic.so
# before Qt 6.11 and libqwayland.so from then on; fails when neither is installed.
qt_wayland_plugin() {
    local plugin
    plugin=$(find /usr/lib -path '*qt6/plugins/platforms/*' \( -name libqwayland-generic.so \
        -o -name libqwayland.so \) -print -quit)
    [ -n "$plugin" ] && echo "$plugin"
}

# need_sway: skips the proof (77) unless sway, what plays through its seat and reads its screen,
# and Qt's Wayland platform are installed.
need_sway() {
    local tool
    for tool in sway swaymsg wtype grim convert compare setpriv /usr/bin/python3; do
        command -v "$tool" >/dev/null || skip "$tool is not installed (sway, wtype, grim, imagemagick)"
    done
    qt_wayland_plugin >/dev/null || skip "Qt's Wayland platform is not installed"
}

start_sway() {
    # Sway will not run as root; nobody reads only what lies in the run's own folder.
    mkdir -m 700 "$work/player"
    if [ "$(id -u)" -eq 0 ]; then
        chown nobody:nogroup "$work/player" "$shots"
        _player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    cat >"$work/sway.config" <<EOF
output HEADLESS-1 mode 1024x768 position 0 0
xwayland disable
for_window [app_id="$app_id"] floating enable
EOF
    start "$work/sway.log" as_player WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_RENDERER=pixman sway -c "$work/sway.config"
    _sway_pid=$started_pid
    wait_for -p "$_sway_pid" 10 _sway_ready || stop "sway starts" "$work/sway.log"
    _harness_screen=sway
    # The headless back end has no mouse: a virtual one is plugged into the seat, kept there
    # while the descriptor 5 stays open.
    cp "$_harness_dir/wayland_pointer.py" "$work/" || stop "a copy of wayland_pointer.py"
    mkfifo "$work/pointer.in"
    as_player /usr/bin/python3 "$work/wayland_pointer.py" <"$work/pointer.in" \
        >"$work/pointer.log" 2>&1 &
    _harness_pids+=($!)
    exec 5>"$work/pointer.in"
    wait_for -p "$!" 10 grep -q ready "$work/pointer.log" \
        || stop "a virtual mouse is in sway's seat" "$work/pointer.log"
    pass "sway $(sway --version | cut -d' ' -f3) runs headless, a virtual mouse in its seat"
}

# The game

install_game() {
    local installed=$work/installed exec_line
    flumo_install "$build" "$installed" >/dev/null || stop "the game installs from $build"
    exec_line=$(sed -n 's/^Exec=//p' "$installed"/share/applications/"$app_id".desktop)
    game=$installed/bin/${exec_line%% *}
    [ -x "$game" ] || stop "the menu entry's Exec=$exec_line is an installed program"
}

_x11_window_id() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
_x11_window_up() { [ -n "$(_x11_window_id "$1")" ]; }
x11_window() {
    wait_for ${3:+-p "$3"} "${2:-20}" _x11_window_up "$1" && _x11_window_id "$1"
}

# Wine

wine_prefix() {
    export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    # Wine turns Unix paths and command lines into Windows ones in the locale's character set: in
    # the C locale a folder's name beyond ASCII reaches no Windows program whole, and a shortcut
    # written in one character set and read in another points nowhere.
    export LC_ALL=C.UTF-8
    _harness_wine+=("$1")
    [ "${2:-}" = fresh ] || return 0
    rm -rf "$1"
    wineboot -i >"$work/wineboot.log" 2>&1 || stop "Wine makes the prefix $1" "$work/wineboot.log"
    wine_settle
}
wine_settle() {
    timeout 60 wineserver -w || fail "every program of the Wine prefix ends ($WINEPREFIX)"
}
wine_restart() {
    wineserver -k 2>/dev/null
    wine_settle
}
# A Windows program's process shows its Windows path as its command (C:\...\flumo.exe).
wine_program() {
    local pid
    for pid in $(pgrep -i -f "(^|\\\\)$1( |\$)"); do
        if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
            echo "$pid"
            return 0
        fi
    done
    return 1
}
_wine_window_decided() {
    _x11_window_up "$1" || _x11_window_up '^Error$' \
        || { ! kill -0 "$3" 2>/dev/null && ! wine_program "$2" >/dev/null; }
}
wine_window() {
    wait_for 60 _wine_window_decided "$@" && _x11_window_up "$1" && _x11_window_id "$1"
}

# Screens

screenshot() {
    local taken
    case $_harness_screen in
    x11) import -window root "$shots/$1.png" ;;
    sway)
        as_player grim "$shots/$1.png" && return 0
        kill -0 "$_sway_pid" 2>/dev/null || stop "sway ended during the run" "$work/sway.log"
        return 1
        ;;
    weston)
        rm -f "$shots"/wayland-screenshot-*.png
        (cd "$shots" && weston-screenshooter) || return 1
        taken=$(find "$shots" -maxdepth 1 -name 'wayland-screenshot-*.png' -print -quit)
        [ -n "$taken" ] && mv "$taken" "$shots/$1.png"
        ;;
    *) return 1 ;;
    esac
}

read_table() {
    local status=0
    cards=$(XDG_RUNTIME_DIR=$work/own "$snapshot" --check-screen "$shots/$1.png" 2>&1) || status=$?
    read -r table_x table_y < <(sed -n 's/^table at \([0-9]*\),\([0-9]*\) .*/\1 \2/p' <<<"$cards")
    return "$status"
}
show_cards() { sed 's/^/       /' <<<"$cards"; }
row() { sed -n "s/^$1: //p" <<<"$cards" | sed 's/, /\n/g'; }
pile() { sed -n "s/.*$1 pile: \([^;]*\).*/\1/p" <<<"$cards"; }

element() {
    local found file=$work/geometry
    if [ "${2:-}" = about ]; then
        _about_geometry
        file=$work/geometry-about
    fi
    found=$(awk -v name="$1" '$1 == name { print $2, $3, $4, $5 }' "$file")
    [ -n "$found" ] || {
        echo "FAIL the game's ${2:-table} has no element $1 (table_snapshot --geometry ${2:-})" >&2
        return 1
    }
    echo "$found"
}
centre() {
    local x y w h
    read -r x y w h < <(element "$1") || return 1
    echo "$((table_x + x + w / 2)) $((table_y + y + h / 2))"
}
crop() {
    local out=$1 name=$2 part x y w h left=100000 top=100000 right=0 bottom=0
    shift 2
    for part in "$@"; do
        read -r x y w h < <(element "$part") || return 1
        ((x < left)) && left=$x
        ((y < top)) && top=$y
        ((x + w > right)) && right=$((x + w))
        ((y + h > bottom)) && bottom=$((y + h))
    done
    convert "$shots/$name.png" -crop "$((right - left))x$((bottom - top))+$((table_x + left))+$((table_y + top))" \
        +repage "$work/$out.png"
}
# The number of pixels that differ: ImageMagick 6 prints it alone ("0"), ImageMagick 7 (Debian
# unstable) follows it with its share of the picture ("0 (0)").
same() {
    local counted
    counted=$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)
    [ "${counted%% *}" = 0 ]
}
differ() { ! same "$1" "$2"; }
fits() { "$snapshot" --fits "$1" "$2" >/dev/null 2>&1; }
# fits_centre CARD: CARD fits one of the centre piles of the table last read.
fits_centre() { fits "$1" "$(pile left)" || fits "$1" "$(pile right)"; }
# on_centre CARD: the table last read shows CARD on a centre pile, or under a card of the
# computer's that fits on it there, played in the moment before the screenshot.
on_centre() { [ "$(pile left)" = "$1" ] || [ "$(pile right)" = "$1" ] || fits_centre "$1"; }
