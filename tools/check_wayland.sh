#!/usr/bin/env bash
# Runs FLUMO natively on Wayland, under Weston's headless back end, and checks it as a player
# would meet it: the game's window appears with our app id and title and shows the table; a spit,
# a card play and a refused spit's modal message work through the real window (tests/ui/
# wayland_check). Needs weston and qt6-wayland; builds with the dev preset (FLUMO_PRESET to
# change). Screenshots go to the folder given as $1 (a new temporary folder by default).
# Prints every check; exits non-zero when any fails.
set -uo pipefail

cd "$(dirname "$0")/.."
preset=${FLUMO_PRESET:-dev}
app_id=io.github.flumogame.flumo
source tools/checks.sh

for tool in weston weston-screenshooter convert; do
    command -v "$tool" >/dev/null || { echo "FAIL $tool is not installed"; exit 1; }
done
[ -n "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' -print -quit)" ] \
    || { echo "FAIL Qt's Wayland platform (qt6-wayland) is not installed"; exit 1; }

echo "== building flumo and wayland_check ($preset preset)"
if ! { cmake --preset "$preset" >/dev/null \
        && cmake --build --preset "$preset" --target flumo wayland_check >/dev/null; }; then
    echo "FAIL the build"
    exit 1
fi
build=build/$preset
flumo=$build/ui/flumo
driver=$build/tests/ui/wayland_check

shots=${1:-$(mktemp -d /tmp/flumo-wayland.XXXXXX)}
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)

# A private runtime folder: the compositor's socket and everything of this run live there alone.
runtime=$(mktemp -d /tmp/flumo-wayland-runtime.XXXXXX)
chmod 700 "$runtime"
weston_pid=
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$runtime
export WAYLAND_DISPLAY=flumo-check
export QT_QPA_PLATFORM=wayland
unset DISPLAY # no X server to fall back on

echo "== Weston $(weston --version | cut -d' ' -f2), headless, pixman renderer"
# --debug lets our own clients use the screenshooter; the socket is ours alone.
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 --use-pixman \
    --width=1024 --height=768 --debug >"$runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$runtime/$WAYLAND_DISPLAY" ] && break
    sleep 0.1
done
if [ -S "$runtime/$WAYLAND_DISPLAY" ]; then
    pass "the compositor listens on $WAYLAND_DISPLAY"
else
    fail "the compositor did not start:"
    cat "$runtime/weston.log"
    exit 1
fi

# Takes a picture of the whole output into $shots/$1.png.
screenshot() {
    local before after
    before=$(ls "$shots"/wayland-screenshot-*.png 2>/dev/null)
    (cd "$shots" && weston-screenshooter) || return 1
    after=$(ls -t "$shots"/wayland-screenshot-*.png 2>/dev/null | head -n 1)
    [ -n "$after" ] && [ "$after" != "$(echo "$before" | tail -n 1)" ] || return 1
    mv "$after" "$shots/$1.png"
}

# Pixels of the exact colour $2 in picture $1.
count_colour() {
    convert "$1" -alpha off -fill white -opaque "$2" -fill black +opaque white \
        -format '%[fx:round(mean*w*h)]' info:
}

echo "== the game itself, as the desktop starts it"
WAYLAND_DEBUG=1 "$flumo" 2>"$runtime/client.log" &
game_pid=$!
for _ in $(seq 100); do
    grep -q 'wl_surface@[0-9]*\.commit()' "$runtime/client.log" 2>/dev/null \
        && grep -q 'set_app_id' "$runtime/client.log" && break
    sleep 0.1
done
sleep 1 # let the compositor show the first frame
if grep -q "xdg_toplevel@[0-9]*\.set_app_id(\"$app_id\")" "$runtime/client.log"; then
    pass "the window's app id is $app_id"
else
    fail "the window's app id: $(grep -o 'set_app_id([^)]*)' "$runtime/client.log" || echo none)"
fi
if grep -q 'xdg_toplevel@[0-9]*\.set_title("FLUMO")' "$runtime/client.log"; then
    pass "the window's title is FLUMO"
else
    fail "the window's title: $(grep -o 'set_title([^)]*)' "$runtime/client.log" || echo none)"
fi
if grep -q 'xdg_toplevel@[0-9]*\.configure(' "$runtime/client.log"; then
    pass "the compositor configured the window as a toplevel"
else
    fail "the compositor never configured the window"
fi
if screenshot table; then
    green=$(count_colour "$shots/table.png" '#008000')
    # The table is 574 x 374 pixels, mostly table green around the cards.
    if [ "$green" -gt 50000 ]; then
        pass "the screen shows the table: $green pixels of table green in $shots/table.png"
    else
        fail "only $green pixels of table green in $shots/table.png"
    fi
else
    fail "no screenshot of the table"
fi
if kill -0 "$game_pid" 2>/dev/null; then
    pass "the game is still running"
else
    fail "the game ended early:"
    grep -v '^\[' "$runtime/client.log" | tail -n 20
fi
kill "$game_pid" 2>/dev/null
wait "$game_pid" 2>/dev/null
game_pid=

echo "== playing through the real window ($driver)"
WAYLAND_DEBUG=1 timeout 120 "$driver" "$shots" 2>"$runtime/driver.log"
driver_status=$?
if [ "$driver_status" -ne 0 ]; then
    fail "the play through the window (exit $driver_status)"
    grep -v '^\[' "$runtime/driver.log" | tail -n 20
fi
# The message box is a child toplevel of the table; the About box an independent one.
if grep -q 'xdg_toplevel@[0-9]*\.set_parent(xdg_toplevel@' "$runtime/driver.log"; then
    pass "the message box is a child window of the table (xdg_toplevel.set_parent)"
else
    fail "the message box was not made a child window of the table"
fi
n=0
for picture in $(ls -tr "$shots"/wayland-screenshot-*.png 2>/dev/null); do
    n=$((n + 1))
    case $n in
        1) mv "$picture" "$shots/message.png" ;;
        2) mv "$picture" "$shots/about.png" ;;
    esac
done
echo "     screenshots: $(ls "$shots"/*.png | tr '\n' ' ')"

finish_checks "Wayland check"
