#!/usr/bin/env bash
# Starts the game as a bare X session or an ssh -X login would, with no session bus in the
# environment, and checks that it neither starts a bus (dbus-launch, dbus-daemon) nor leaves one
# running, and writes nothing into an empty home folder. On X11 the toolkit would autolaunch a bus
# when its accessibility bridge asks for one, so the check first shows that the game does get
# that far (waiting for it, then a second more):
#   - with a bus address naming a socket of ours, the game connects to that socket;
#   - without one, strace sees the game start its D-Bus connection thread (QDBusConnection),
#     which the toolkit starts only when something asks for a bus.
# Only then does "nothing was started" mean anything.
# Usage: tools/check_no_session_bus.sh [BUILD]   (default build/$FLUMO_PRESET, ci unless set,
#        built here). Needs strace, Xvfb and python3; exits 77 without them (or when ptrace is
#        not allowed), 1 when a check fails.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/checks.sh"
source "$here/flumo_program.sh"
checks_name="Session bus check"
for tool in strace Xvfb python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (strace, xvfb, python3)"
done
strace -qq -o /dev/null true 2>/dev/null || skip "strace may not trace here (ptrace not allowed)"
build=$(flumo_build_dir "${1:-}") || stop "the build"
game=$build/ui/flumo
[ -x "$game" ] || stop "no game at $game"

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: Xvfb picks a free number and writes it to the descriptor.
exec 3<>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
display=":$(head -n1 "$work/display")"
[ "$display" != ":" ] || stop "Xvfb starts" "$work/xvfb.log"

# The bus programs running that a run of ours started: they carry our folder in their
# environment (other users of the machine may run buses of their own meanwhile).
daemons() {
    local pid
    for pid in $(pgrep -x dbus-daemon; pgrep -x dbus-launch); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -q -F "$work" && echo "$pid"
    done | sort
}
# run_game NAME UNTIL ENV...: runs the game under strace, as a login without a desktop session
# would start it, until the shell test UNTIL holds (the game got as far as the bus; at most 20
# seconds), then one second more for whatever it would start there, and stops it.
run_game() {
    local name=$1 until=$2 runner
    shift 2
    mkdir "$work/home-$name"
    env -u DBUS_SESSION_BUS_ADDRESS -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE \
        HOME="$work/home-$name" XDG_RUNTIME_DIR="$work" DISPLAY="$display" "$@" \
        timeout -s TERM -k 5 20 strace -ff -qq -e trace=execve,prctl,connect -e signal=none \
        -o "$work/trace-$name" "$game" >"$work/out-$name" 2>&1 &
    runner=$!
    for _ in $(seq 200); do
        eval "$until" && break
        sleep 0.1
    done
    sleep 1
    kill -TERM "$runner" 2>/dev/null
    wait "$runner"
    local status=$?
    # One file per process, so that no call is split across lines; the calls that succeeded.
    cat "$work/trace-$name".* | grep -E '= 0$' >"$work/calls-$name"
    return "$status"
}
asked_for_bus() { cat "$work/trace-none".* 2>/dev/null | grep -q 'PR_SET_NAME, "QDBusConnection"'; }

echo "== with a session bus named: a socket of ours stands for it"
# The stand-in answers nobody: it notes what a client sends first and hangs up, so that the
# game goes on as after a failed connection.
python3 -c '
import socket, sys
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(8)
while True:
    client, _ = server.accept()
    client.settimeout(2)
    said = b""
    try:
        while b"\n" not in said and len(said) < 256:
            more = client.recv(256)
            if not more:
                break
            said += more
    except OSError:
        pass
    with open(sys.argv[2], "ab") as log:
        log.write(said + b"\n")
    client.close()
' "$work/bus.sock" "$work/bus.log" &
pids+=($!)
for _ in $(seq 50); do
    [ -S "$work/bus.sock" ] && break
    sleep 0.1
done
run_game named 'grep -q AUTH "$work/bus.log" 2>/dev/null' \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus.sock"
check "the game connected to the named bus and began to authenticate ($(cat "$work/bus.log" 2>/dev/null | tr -d '\0\r\n' | head -c 20))" \
    grep -q AUTH "$work/bus.log"

echo "== with no session bus"
before=$(daemons)
run_game none asked_for_bus
status=$?
started=$(grep -o 'execve("[^"]*' "$work/calls-none" | sed 's/execve("//' \
    | grep -v -x -F "$game" | sort -u | tr '\n' ' ')
sleep 0.5
left=$(comm -13 <(echo "$before") <(daemons) | tr '\n' ' ')
written=$(find "$work/home-none" -mindepth 1 | head -n 5)
echo "     programs started besides the game: ${started:-none}"
# 143: the game ended by the TERM it was sent; 124: it was still running after 20 seconds.
check "the game ran until it was stopped (status $status)" test "$status" -eq 143 -o "$status" -eq 124
check "the game got as far as asking for a bus: its D-Bus thread (QDBusConnection) started" \
    grep -q 'PR_SET_NAME, "QDBusConnection"' "$work/calls-none"
check "no dbus-launch or dbus-daemon was started" \
    test -z "$(echo "$started" | grep -E 'dbus-(launch|daemon)')"
check "no new dbus-launch or dbus-daemon is left${left:+ (left: $left)}" test -z "$left"
check "the game connected to no socket but the X server's" \
    test -z "$(grep 'connect(' "$work/calls-none" | grep -v 'X11-unix')"
check "the home folder is still empty${written:+ (found: $written)}" test -z "$written"

finish_checks "Session bus check"
