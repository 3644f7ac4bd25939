#!/usr/bin/env bash
# Starts the game as a bare X session or an ssh -X login would, with no session bus in the
# environment, and checks that it neither starts a bus (dbus-launch, dbus-daemon) nor leaves
# one running, and writes nothing into an empty home folder. Runs the game on its own Xvfb
# (the X11 platform, where the toolkit would autolaunch a bus) and on the offscreen platform.
# Usage: tools/check_no_session_bus.sh [path/to/flumo]   (default: build/ci/ui/flumo)
# Needs strace and Xvfb. Exits non-zero when any check fails.
set -uo pipefail

game=${1:-build/ci/ui/flumo}
game=$(realpath "$game")
for tool in strace Xvfb; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 2; }
done
[ -x "$game" ] || { echo "FAIL: no game at $game"; exit 2; }

work=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: Xvfb picks a free number and writes it to the descriptor.
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
display=":$(head -n1 "$work/display")"
[ "$display" != ":" ] || { echo "FAIL: Xvfb did not start"; exit 2; }

source "$(dirname "$0")/checks.sh"

daemons() { { pgrep -x dbus-daemon; pgrep -x dbus-launch; } | sort; }

for platform in xcb offscreen; do
    home="$work/home-$platform"
    mkdir "$home"
    before=$(daemons)
    # The game runs until it is stopped: two seconds are enough for the toolkit to set up its
    # accessibility bridge, which is what looks for the bus.
    env -u DBUS_SESSION_BUS_ADDRESS HOME="$home" XDG_RUNTIME_DIR="$work" DISPLAY="$display" \
        QT_QPA_PLATFORM="$platform" \
        timeout -s TERM 2 strace -f -qq -e trace=execve -o "$work/trace-$platform" "$game" \
        >"$work/out-$platform" 2>&1
    status=$?
    started=$(grep -o 'execve("[^"]*' "$work/trace-$platform" | sed 's/execve("//' \
        | grep -v -x -F "$game" | sort -u)
    sleep 0.5
    left=$(comm -13 <(echo "$before") <(daemons) | tr '\n' ' ')
    written=$(find "$home" -mindepth 1 | head -n 5)

    echo "== $platform: programs started besides the game: ${started:-none}"
    check "$platform: the game ran until it was stopped (status $status)" test "$status" -eq 124
    check "$platform: no dbus-launch or dbus-daemon was started" \
        test -z "$(echo "$started" | grep -E 'dbus-(launch|daemon)')"
    check "$platform: no new dbus-launch or dbus-daemon is left${left:+ (left: $left)}" test -z "$left"
    check "$platform: the home folder is still empty${written:+ (found: $written)}" \
        test -z "$written"
done

finish_checks "Session bus check"
