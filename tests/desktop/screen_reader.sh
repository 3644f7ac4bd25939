#!/usr/bin/env bash
# Plays the installed game as a screen reader user does, from outside through AT-SPI
# (tests/desktop/atspi_play.py with Python's gi.repository.Atspi), on Xvfb with the accessibility
# bus of its own session bus:
#  - the player's five front cards and the draw pile offer the press action, each with the key
#    that does the same as its key binding (1 to 5, J); no other element of the table offers any;
#  - the draw pile's action spits and a front card's action plays the card, read off the names;
#  - a listener hears the centre piles and their counters change.
# Usage: tests/desktop/screen_reader.sh [BUILD]   (default build/$FLUMO_PRESET, ci unless set,
#        built here).
#        Exits 1 when a check fails, 77 when a tool it needs is missing.
set -uo pipefail
# shellcheck source=tests/harness/harness.sh
source "$(dirname "$0")/../harness/harness.sh"
for tool in Xvfb dbus-run-session /usr/bin/python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (xvfb, dbus, python3)"
done
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null \
    || skip "Python's AT-SPI is not installed (python3-gi, gir1.2-atspi-2.0)"
[ -n "$(find /usr/libexec /usr/lib -name at-spi-bus-launcher -print -quit 2>/dev/null)" ] \
    || skip "the accessibility bus is not installed (at-spi2-core)"
harness_begin "Screen reader check" "${1:-}" "${FLUMO_INSTALLED[@]}" table_snapshot
[ -x "$snapshot" ] || stop "the build has the snapshot tool ($snapshot)"
install_game
start_xvfb 1280x1024x24
cp "$(dirname "$0")/atspi_play.py" "$work/" || stop "a copy of atspi_play.py"

# One session bus for the game and the reader; the accessibility bus starts on it when asked.
cat >"$work/session.sh" <<'SESSION'
"$1" &
game=$!
/usr/bin/python3 "$2" "$3" 60
status=$?
kill "$game" 2>/dev/null
wait "$game" 2>/dev/null
exit "$status"
SESSION
start "$work/reader.log" env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY HOME="$work/own" \
    XDG_RUNTIME_DIR="$work/own" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    dbus-run-session -- bash "$work/session.sh" "$game" "$work/atspi_play.py" "$snapshot"
reader=$started_pid
wait "$reader"
status=$?
grep -E '^(ok|FAIL|     )' "$work/reader.log"
while read -r line; do
    case $line in
    ok*) ;;
    FAIL*) failures=$((failures + 1)) ;;
    esac
done < <(grep -E '^(ok|FAIL)' "$work/reader.log")
if [ "$status" -ne 0 ] && [ "$failures" -eq 0 ]; then
    stop "the screen reader's run ended with status $status" "$work/reader.log"
fi
finish_checks "$checks_name"
