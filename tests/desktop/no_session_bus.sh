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
# Usage: tests/desktop/no_session_bus.sh [BUILD]   (default build/$FLUMO_PRESET, ci unless set,
#        built here). Needs strace, Xvfb and python3; exits 77 without them (or when ptrace is
#        not allowed), 1 when a check fails.
set -uo pipefail

# shellcheck source=tests/harness/harness.sh
source "$(dirname "$0")/../harness/harness.sh"
for tool in strace Xvfb python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (strace, xvfb, python3)"
done
strace -qq -o /dev/null true 2>/dev/null || skip "strace may not trace here (ptrace not allowed)"
harness_begin "Session bus check" "${1:-}" "${FLUMO_INSTALLED[@]}"
install_game
start_xvfb 1280x1024x24
display=$DISPLAY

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
        HOME="$work/home-$name" XDG_RUNTIME_DIR="$work/own" DISPLAY="$display" "$@" \
        timeout -s TERM -k 5 20 strace -ff -qq -e trace=execve,prctl,connect -e signal=none \
        -o "$work/trace-$name" "$game" >"$work/out-$name" 2>&1 &
    runner=$!
    wait_for -p "$runner" 20 eval "$until"
    # What the game would start there, it starts at once: a second to see it.
    observe 1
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
start "$work/bus-stand-in.log" python3 -c '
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
' "$work/bus.sock" "$work/bus.log"
wait_for -p "$started_pid" 10 test -S "$work/bus.sock" \
    || stop "a stand-in bus listens" "$work/bus-stand-in.log"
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
# A bus the game had asked for would still be starting: half a second to see it come.
observe 0.5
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

finish_checks "$checks_name"
