#!/usr/bin/env bash
# Plays the installed game with the keyboard only, under an X server with a window manager (Xvfb
# and openbox), xdotool's keys reaching it as a keyboard's do, and checks from screenshots read
# by the snapshot tool (tests/harness/keys_walk.sh):
#  - J spits while the Spit bar is shown, and J while a front card fits opens "You have a move.",
#    which Return answers;
#  - Game > Deal by Alt+G, D deals anew;
#  - each of the keys 1 to 5 plays its column's front card onto a centre pile, every message on
#    the way answered with Return;
#  - on the French AZERTY layout the top row's &, é, ", ' and ( play the same columns;
#  - Alt+G, X ends the game.
# Where each element lies on the table comes from the game (table_snapshot --geometry), where the
# table lies on the screen, which cards it shows and whether a card fits a pile from the snapshot
# tool.
# Usage: tests/desktop/x11_keys.sh [BUILD]   (default build/$FLUMO_PRESET, ci unless set, built
#        here). FLUMO_CHECK_KEEP=<folder> keeps the screenshots. Exits 1 when a check fails, 77
#        when a tool it needs is missing.
set -uo pipefail
# shellcheck source=tests/harness/harness.sh
source "$(dirname "$0")/../harness/harness.sh"
# shellcheck source=tests/harness/keys_walk.sh
source "$(dirname "$0")/../harness/keys_walk.sh"
for tool in Xvfb dbus-run-session openbox xdotool setxkbmap import convert compare; do
    command -v "$tool" >/dev/null \
        || skip "$tool is not installed (xvfb, dbus, openbox, xdotool, x11-xkb-utils, imagemagick)"
done
harness_begin "Key check" "${1:-}" "${FLUMO_INSTALLED[@]}" table_snapshot
[ -x "$snapshot" ] || stop "the build has the snapshot tool ($snapshot)"
install_game
start_xvfb 1280x1024x24
start_openbox
setxkbmap -layout us || stop "the X server takes the US layout"

start "$work/game.log" env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY HOME="$work/own" \
    XDG_RUNTIME_DIR="$work/own" dbus-run-session -- "$game"
game_pid=$started_pid
x11_window '^FLUMO$' 20 "$game_pid" >/dev/null || stop "the table window appears" "$work/game.log"
xdotool mousemove 0 0

press() { xdotool key --delay 400 "$@"; }
messages_up() { echo $(($(xdotool search --onlyvisible --name '^FLUMO$' | wc -l) - 1)); }
shot() { screenshot "$1" || stop "a screenshot of the screen" "$work/game.log"; }

walk_table dealt
walk_spit first-spit
walk_refused refused
# After a deal the computer takes five seconds a card: time to see each key play.
walk_deal dealt-anew
walk_play 90
setxkbmap -layout fr || stop "the X server takes the French layout"
walk_play 60 ampersand eacute quotedbl apostrophe parenleft
walk_exit "$game_pid"

finish_checks "$checks_name"
