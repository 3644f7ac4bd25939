#!/usr/bin/env bash
# Proves FLUMO for 64-bit ARM (arm64), cross-built on this machine and run under qemu-user with no
# binfmt registration, the emulator named on each command line:
#  - tools/install_deps.sh --arm64 installs what the arm64 build needs (the cross compiler,
#    Debian's arm64 Qt and test libraries, qemu-user-static);
#  - the arm64 preset builds the game and its tests for arm64, and `ctest --preset arm64` runs
#    them under qemu-aarch64-static: the engine's suites with the golden games and the table
#    notation, the windows' Qt tests offscreen, the install checks, the bad-display cases;
#  - tools/package.sh --arm64 makes the arm64 .deb with Debian's hardening flags; lintian finds no
#    error and no warning in it and dpkg-deb says Architecture: arm64;
#  - apt installs it here, where its arm64 dependencies can be met;
#  - the menu entry's command, started under qemu on Xvfb, shows the table, which the amd64 build's
#    snapshot tool reads card for card off a screenshot; a click on the Spit bar spits and a
#    click on a front card that fits plays it, both read off the screen.
# Then the package is purged again, with what apt brought along for it (its Recommends): the
# machine is left with the packages it had. Tests that skip themselves (a Wayland plugin missing
# for arm64, no private mounts in a root) are named as skipped, not counted as passed.
#
#   sudo tools/release/check_arm64.sh            on this system (Debian 12 or 13)
#   sudo tools/release/check_arm64.sh 12|13      in a fresh root of that release
#
# Needs root (apt; for a release, debootstrap and chroot) or sudo, and the Debian archive this
# machine's apt uses. In a fresh root the check runs from a copy of this work tree, and the root
# is removed afterwards (FLUMO_KEEP_ROOT=1 keeps it); its downloads are kept in $FLUMO_APT_CACHE
# (tools/release/release_root.sh). Logs go to build/arm64-check (FLUMO_OUT names another folder),
# screenshots there too when FLUMO_CHECK_KEEP is unset. Prints one ok or FAIL line per step and
# exits non-zero when any fails.
set -uo pipefail

cd "$(dirname "$0")/../.." || exit 1
top=$PWD
# shellcheck source=tests/harness/harness.sh
source tests/harness/harness.sh
started=$SECONDS
took() { echo "$((SECONDS - ${1:-$started})) s"; }

release=${1:-}
if [ -n "$release" ]; then
    # shellcheck source=tools/release/release_root.sh
    source tools/release/release_root.sh
    checks_name="arm64 check on a fresh Debian $release root"
    case $release in
        12 | 13) ;;
        *) stop "usage: $0 [12|13]" ;;
    esac
    [ "$(id -u)" -eq 0 ] || stop "a fresh root needs root (debootstrap, chroot, mounts)"
    root_tools || stop "debootstrap is installed (tools/install_deps.sh --group release)"
    for tool in debootstrap chroot git; do
        command -v "$tool" >/dev/null || stop "$tool is not installed"
    done
    trap root_remove EXIT
    trap 'exit 130' INT TERM
    echo "== a fresh Debian $release root"
    dir=$(mktemp -d "/var/tmp/flumo-arm64-$release.XXXXXX")
    root_create "$release" "$dir" || stop "making a Debian $release root in $dir"
    root_apt_update || stop "apt-get update in the root"
    root_copy_sources src || stop "copying the sources into the root"
    pass "a fresh Debian $release root in $ROOT with this work tree in /src ($(took))"
    echo "== tools/release/check_arm64.sh inside the root"
    status=0
    in_root env FLUMO_OUT=/src/build/arm64-check bash /src/tools/release/check_arm64.sh \
        | sed -u 's/^/  /' || status=$?
    [ "$status" -eq 0 ] && pass "the arm64 check passed inside the Debian $release root ($(took))" \
        || fail "the arm64 check inside the Debian $release root ended with $status"
    if [ -d "$ROOT/src/build/arm64-check" ]; then
        out=${FLUMO_OUT:-$top/build/arm64-check-$release}
        rm -rf "$out" && mkdir -p "$out" && cp -r "$ROOT/src/build/arm64-check/." "$out/" \
            && echo "     its logs and screenshots: $out"
    fi
    finish_checks "$checks_name"
fi

checks_name="arm64 check"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
out=${FLUMO_OUT:-$top/build/arm64-check}
mkdir -p "$out" && out=$(cd "$out" && pwd) || stop "the folder $out"
FLUMO_CHECK_KEEP=${FLUMO_CHECK_KEEP:-$out/shots} harness_begin "$checks_name"
jobs=${CTEST_PARALLEL_LEVEL:-4}
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
emulator=/usr/bin/qemu-aarch64-static
echo "     Debian $(cat /etc/debian_version), $(uname -m); logs in $out"

echo "== what the arm64 build needs"
installed() { dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii'; }
# What dpkg says the installed packages take, in MB.
installed_size() {
    dpkg-query -W -f='${db:Status-Abbrev} ${Installed-Size}\n' \
        | awk '/^ii/ { kb += $2 } END { printf "%d\n", kb / 1024 }'
}
packages_before=$(installed)
size_before=$(installed_size)
step=$SECONDS
# lintian checks the package below.
bash tools/install_deps.sh --arm64 lintian >"$out/deps.log" 2>&1 \
    || stop "tools/install_deps.sh --arm64 lintian" "$out/deps.log"
fetched=$(sed -n 's/^Need to get \([0-9.,]* [kMG]B\).* of archives\.$/\1/p' "$out/deps.log")
pass "tools/install_deps.sh --arm64 lintian: $(($(installed) - packages_before)) packages more," \
    "${fetched:-nothing} downloaded, $(($(installed_size) - size_before)) MB more installed" \
    "($(took "$step"))"
dpkg --print-foreign-architectures | grep -qx arm64 && pass "dpkg has arm64 as a foreign architecture" \
    || fail "dpkg has no arm64 architecture: $(dpkg --print-foreign-architectures | tr '\n' ' ')"
[ -x "$emulator" ] || stop "no $emulator"

echo "== the arm64 build (cmake --preset arm64)"
step=$SECONDS
{ cmake --preset arm64 --fresh && nice cmake --build --preset arm64; } >"$out/build.log" 2>&1 \
    || stop "cmake --preset arm64 and its build" "$out/build.log"
machine=$(readelf -h build/arm64/ui/flumo 2>/dev/null | sed -n 's/^ *Machine: *//p')
[ "$machine" = AArch64 ] || stop "build/arm64/ui/flumo is built for \"$machine\", not AArch64"
pass "the arm64 preset built the game and its tests for AArch64 ($(took "$step"))"

echo "== the suites under qemu-user (ctest --preset arm64 -j$jobs)"
step=$SECONDS
ctest_status=0
nice ctest --preset arm64 -j"$jobs" >"$out/ctest.log" 2>&1 || ctest_status=$?
seconds=$((SECONDS - step))
summary=$(grep -E '^[0-9]+% tests passed' "$out/ctest.log")
total=$(sed -n 's/.* out of \([0-9]*\)$/\1/p' <<<"$summary")
echo "     $summary ($(sed -n 's/^Total Test time (real) = *//p' "$out/ctest.log"))"
# What ran under the emulator, as ctest itself lists the tests and their commands.
ctest --preset arm64 --show-only=json-v1 2>/dev/null | python3 -c '
import json, sys
tests = json.load(sys.stdin)["tests"]
print(len(tests), sum(1 for t in tests if any("qemu-aarch64" in word for word in t.get("command", []))))
' >"$out/emulated.txt" 2>&1
read -r listed emulated <"$out/emulated.txt"
# The tests that skipped themselves (what the machine lacks, as each says in the log), by name.
skipped=$(sed -n 's/^\t *[0-9]* - \(.*\) (Skipped)$/\1/p' "$out/ctest.log")
skipped_count=$(grep -c . <<<"$skipped")
if [ "$ctest_status" -eq 0 ] && [ -n "$total" ] && [ "$total" -gt 0 ]; then
    if [ "$skipped_count" -eq 0 ]; then
        ran="all $total tests passed"
    else
        ran="$((total - skipped_count)) of $total tests passed and $skipped_count skipped"
        ran+=" ($(paste -sd ' ' <<<"$skipped"))"
    fi
    pass "ctest --preset arm64: $ran in $seconds s, $emulated of them arm64 programs run by" \
        "$(basename "$emulator")"
else
    grep -A 40 'The following tests FAILED' "$out/ctest.log" | sed 's/^/     /'
    # What each failed test said of its failure: GoogleTest's and Qt Test's lines, the proofs' FAIL.
    echo "     their failures, as the log has them:"
    grep -E -A 4 ': Failure$|^FAIL!  :|^FAIL ' "$out/ctest.log" | head -n 30 | sed 's/^/     /'
    stop "ctest --preset arm64 (exit $ctest_status): ${summary:-no summary}" "$out/ctest.log"
fi
[ "$listed" = "$total" ] || fail "ctest lists $listed tests but ran $total"
golden=$(grep -cE 'Test +#[0-9]+: GoldenTrace\.[A-Za-z]+ \.+ +Passed' "$out/ctest.log")
notation=$(grep -cE 'Test +#[0-9]+: TableNotation\.[A-Za-z]+ \.+ +Passed' "$out/ctest.log")
[ "$golden" -gt 0 ] && pass "every recorded game replays unchanged on arm64 ($golden GoldenTrace" \
    "test), and $notation TableNotation tests passed" \
    || fail "no GoldenTrace test passed under the emulator (see $out/ctest.log)"

echo "== the amd64 snapshot tool, which reads the screen"
step=$SECONDS
{ cmake --preset ci && nice cmake --build --preset ci --target table_snapshot; } \
    >"$out/snapshot-build.log" 2>&1 || stop "building the snapshot tool (ci preset)" "$out/snapshot-build.log"
snapshot=$top/build/ci/tools/table_snapshot/table_snapshot
table_geometry
pass "the ci preset built $snapshot for $(uname -m) ($(took "$step"))"

echo "== the arm64 package (tools/package.sh --arm64)"
step=$SECONDS
bash tools/package.sh --arm64 >"$out/package.log" 2>&1 || stop "tools/package.sh --arm64" "$out/package.log"
deb=$(tail -n 1 "$out/package.log")
[ -f "$deb" ] || stop "tools/package.sh --arm64 printed no package: $deb" "$out/package.log"
pass "tools/package.sh --arm64 made $(basename "$deb") ($(took "$step"))"
arch=$(dpkg-deb -I "$deb" | sed -n 's/^ Architecture: //p')
[ "$arch" = arm64 ] && pass "dpkg-deb -I: Architecture: $arch" || fail "dpkg-deb -I: Architecture: $arch"
echo "     Depends: $(dpkg-deb -f "$deb" Depends)"
unpacked=$work/unpacked
dpkg-deb -x "$deb" "$unpacked" || stop "unpacking $deb"
program=$unpacked/usr/games/flumo
machine=$(readelf -h "$program" 2>/dev/null | sed -n 's/^ *Machine: *//p')
[ "$machine" = AArch64 ] && pass "the packaged /usr/games/flumo is an AArch64 program" \
    || fail "the packaged /usr/games/flumo is built for \"$machine\""
lintian --pedantic "$deb" >"$out/lintian.log" 2>&1
sed 's/^/     /' "$out/lintian.log"
# Errors and warnings fail; pedantic and info findings are shown above and pass.
grep -q '^[EW]: ' "$out/lintian.log" && fail "$(lintian --version) reports errors or warnings" \
    || pass "$(lintian --version) --pedantic: no error, no warning"

# Debian's hardening, as the build gave it to every object of the game and as the program shows it.
ninja_file=build/package-arm64/build.ninja
objects=$(grep -c '^build \(engine\|ui\)/CMakeFiles/[^ ]*\.cpp\.o: CXX_COMPILER' "$ninja_file")
for flag in "-D_FORTIFY_SOURCE=[23]" -fstack-protector-strong -fstack-clash-protection \
    -mbranch-protection=standard; do
    with=$(sed -n '/^build \(engine\|ui\)\/CMakeFiles\/[^ ]*\.cpp\.o: CXX_COMPILER/,/^$/p' "$ninja_file" \
        | grep -c -e "^ *FLAGS = .*$flag")
    [ "$objects" -gt 0 ] && [ "$with" = "$objects" ] \
        && pass "every one of the game's $objects compile lines has $flag" \
        || fail "$with of the game's $objects compile lines have $flag"
done
readelf -lW "$program" | grep -q 'GNU_RELRO' && readelf -dW "$program" | grep -q 'BIND_NOW' \
    && pass "the program's relocations are read-only and bound at start (RELRO, BIND_NOW)" \
    || fail "the program lacks RELRO or BIND_NOW"
readelf -hW "$program" | grep -q 'Type: *DYN' && readelf -dW "$program" | grep -q 'FLAGS_1.*PIE' \
    && pass "the program is position-independent (PIE)" || fail "the program is not PIE"
readelf --dyn-syms -W "$program" | grep -q '__stack_chk_fail' \
    && pass "the program calls the stack protector's check (__stack_chk_fail)" \
    || fail "the program has no stack protector's check"

echo "== apt-get install ./$(basename "$deb")"
dpkg-query -W flumo >/dev/null 2>&1 \
    && stop "a flumo package is already installed here: this check installs and purges its own"
# The installed packages, one a line as name:architecture.
installed_packages() {
    dpkg-query -W -f='${db:Status-Abbrev} ${Package}:${Architecture}\n' | awk '/^ii/ { print $2 }' | sort
}
# What apt brings along for the game (its arm64 Recommends, such as Qt's Wayland plugin) goes with
# it again: the machine is left with the packages it had.
before_install=$(installed_packages)
step=$SECONDS
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=600 \
    "$deb" >"$out/install.log" 2>&1 || stop "apt-get install $deb" "$out/install.log"
brought=$(comm -13 <(echo "$before_install") <(installed_packages) | grep -vx 'flumo:arm64')
[ -z "$brought" ] || echo "     apt brought along: $(paste -sd ' ' <<<"$brought")"
# The game and what came with it; a check that stops on the way still takes them away again.
purge_package() {
    local packages
    mapfile -t packages <<<"$brought"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q flumo \
        ${brought:+"${packages[@]}"} >"$out/purge.log" 2>&1
}
harness_at_exit=purge_package
status=$(dpkg-query -W -f='${db:Status-Status} ${Architecture} ${Version}' flumo 2>&1)
[[ $status == "installed arm64 "* ]] && pass "apt-get install: dpkg has flumo:arm64 installed and configured ($status, $(took "$step"))" \
    || stop "dpkg says of flumo: $status" "$out/install.log"

echo "== the menu entry's command under qemu on Xvfb"
entry=/usr/share/applications/$app_id.desktop
exec_line=$(sed -n 's/^Exec=//p' "$entry" | head -n 1)
case $exec_line in
    *%* | *\"* | *\'* | *\\* | '') stop "the Exec line needs a launcher's full parser: $exec_line" ;;
esac
read -ra command_words <<<"$exec_line"
# A player's PATH on Debian has /usr/games, where the game lives.
player_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
command_words[0]=$(PATH=$player_path command -v "${command_words[0]}") \
    || stop "Exec=$exec_line names no program on the player's PATH $player_path"
echo "     Exec=$exec_line: $emulator ${command_words[*]}"
start_xvfb 1024x768x24
start "$work/game.log" env -i HOME="$work/own" PATH="$player_path" DISPLAY="$DISPLAY" \
    "$emulator" "${command_words[@]}"
game_pid=$started_pid
step=$SECONDS
x11_window '^FLUMO$' 60 "$game_pid" >/dev/null \
    || stop "\"$exec_line\" under qemu opened a window named FLUMO" "$work/game.log"
pass "\"$exec_line\" under $(basename "$emulator") opened a window named FLUMO ($(took "$step"))"
xdotool mousemove 0 0
table_shown() { screenshot "$1" && read_table "$1"; }
if wait_for -p "$game_pid" 20 table_shown table; then
    show_cards
    pass "the snapshot tool reads the table with the game's cards off the screen ($shots/table.png)"
else
    show_cards
    stop "the screen shows no table with the game's cards ($shots/table.png)" "$work/game.log"
fi
# Every column starts with a card at its front: ten card faces, none read as something else.
faces=$( (row "computer's front row" && row "your front row") | grep -c ' of ')
[ "$faces" = 10 ] && pass "both front rows read card for card: 10 faces" \
    || fail "the front rows show $faces card faces, not 10"

echo "== a spit and a card played by clicks (xdotool)"
click() {
    # shellcheck disable=SC2046 # x and y
    xdotool mousemove $(centre "$1") click 1 mousemove 0 0
}
# spat NAME: both centre piles show a card.
spat() { table_shown "$1" && [ "$(pile left)" != empty ] && [ "$(pile right)" != empty ]; }
click SpitACard
if wait_for -p "$game_pid" 10 spat spat; then
    pass "a click on the Spit bar spat a card onto each centre pile (spat.png):"
    show_cards
else
    show_cards
    stop "a click on the Spit bar put no card on the screen's centre piles (spat.png)" "$work/game.log"
fi
# A front card that fits a centre pile by the game's rule is clicked; the computer may cover the
# pile first, so the screen is read again until a click has played one. With none to play the
# Spit bar comes back, and is clicked.
front_card() { row "your front row" | sed -n "$(($1 + 1))p"; }
card_left() { table_shown "$1" && [ "$(front_card "$2")" != "$3" ]; }
spit_bar_shown() { table_shown "$1" && grep -qx "Spit bar: shown" <<<"$cards"; }
# fitting_column: the first column whose front card fits a centre pile on the screen just read.
fitting_column() {
    local column card
    for column in 0 1 2 3 4; do
        card=$(front_card "$column")
        if fits_centre "$card"; then
            echo "$column"
            return 0
        fi
    done
    return 1
}
played=
for round in 1 2 3 4 5 6; do
    table_shown "round-$round" || break
    if column=$(fitting_column); then
        card=$(front_card "$column")
        click "BlueImage_$column"
        wait_for -p "$game_pid" 5 card_left "played-$round" "$column" "$card" && played=$card && break
    else
        wait_for -p "$game_pid" 10 spit_bar_shown "stuck-$round" && click SpitACard
        wait_for -p "$game_pid" 10 spat "respat-$round"
    fi
done
if [ -n "$played" ]; then
    if on_centre "$played"; then
        pass "a click on the front card $played in column $((column + 1)) played it onto a centre pile (played-$round.png):"
    else
        fail "the front card $played left column $((column + 1)), but no centre pile shows it (played-$round.png):"
    fi
    show_cards
else
    fail "no click on a front card that fits played it in six rounds"
fi
kill -0 "$game_pid" 2>/dev/null && pass "the game is still running under qemu" \
    || fail "the game ended: $(tail -n 5 "$work/game.log" | tr '\n' ' ')"
stop_processes "$game_pid"
wait "$game_pid" 2>/dev/null

echo "== apt-get purge flumo$([ -z "$brought" ] || echo " and what came with it")"
harness_at_exit=
purge_package && ! dpkg-query -W flumo >/dev/null 2>&1 \
    && pass "apt-get purge flumo: dpkg no longer knows the game" \
    || fail "apt-get purge flumo (log in $out/purge.log)"
left=$(comm -3 <(echo "$before_install") <(installed_packages))
[ -z "$left" ] && pass "the machine has the packages it had before the game was installed" \
    || fail "the packages differ from before the game was installed:$(echo "$left" | head -n 10 | tr -s '\t\n' '  ')"
echo "     the whole check took $(took)"
finish_checks "$checks_name"
