#!/usr/bin/env bash
# Proves the play command as a new player of one Debian release (12 or 13) meets it: on a fresh
# minimal root of that release with nothing but git and sudo, an ordinary user with sudo runs
# tools/play.sh from a checkout in a folder whose name has a blank, on this machine's Xvfb
# (started by tests/harness/harness.sh; the root shares its abstract socket):
#  - it installs what building and running the game needs and builds it: the game's window opens;
#  - nothing it installed is a test tool: none of the tools' families (Wine, MinGW-w64, sway,
#    Weston, Xvfb, GoogleTest, Google Benchmark, clang-format, ...), and no package of the test or
#    Windows groups of tools/packages.txt that the build group does not need (Python comes with
#    Qt's development tools, for one);
#  - the build made the game alone: no test, benchmark or tool program;
#  - a second run, with everything in place, opens the window again.
# It prints what the install cost (packages, MB of archives and MB on disk as apt counts them)
# and the minutes each step took. Needs root, debootstrap and network access to the Debian
# archive this machine's apt uses; it is no part of CI.
#
#   sudo tools/release/check_play_install.sh 12|13
#
# The root comes from tools/release/release_root.sh (FLUMO_APT_CACHE, FLUMO_KEEP_ROOT);
# CMAKE_BUILD_PARALLEL_LEVEL reaches the build inside. Logs go to $FLUMO_OUT (a new temporary
# folder by default). Prints every check; exits non-zero when any fails.
set -uo pipefail

cd "$(dirname "$0")/../.." || exit 1
# shellcheck source=tests/harness/harness.sh
source tests/harness/harness.sh
# shellcheck source=tools/release/release_root.sh
source tools/release/release_root.sh
checks_name="Play command check"

release=${1:-}
case $release in
    12 | 13) ;;
    *) stop "usage: $0 12|13" ;;
esac
[ "$(id -u)" -eq 0 ] || stop "this check needs root (debootstrap, chroot, mounts)"
root_tools || stop "debootstrap is installed (tools/install_deps.sh --group release)"
for tool in debootstrap chroot Xvfb xdotool; do
    command -v "$tool" >/dev/null || stop "$tool is not installed"
done

out=${FLUMO_OUT:-$(mktemp -d /tmp/flumo-play-check.XXXXXX)}
mkdir -p "$out"
out=$(cd "$out" && pwd)
harness_begin "$checks_name"
harness_at_exit=root_remove

# group NAME: the packages of one group of tools/packages.txt, one a line.
group() { sed -n "s/#.*//; s/^$1:\(.*\)/\1/p" tools/packages.txt | tr -s ' \t' '\n' | grep .; }
# The test tools' families, whatever package of theirs a dependency might pull in.
families='^(wine|libwine|fonts-wine|.*mingw|sway|weston|libweston|xvfb|googletest|libgtest|libgmock|libbenchmark|clang-format|clang|xdotool|imagemagick|openbox|wtype|grim|strace|nsis|diffoscope)'
mapfile -t build_group < <(group build)
[ ${#build_group[@]} -gt 0 ] && [ -n "$(group test)" ] && [ -n "$(group windows)" ] \
    || stop "tools/packages.txt has a build group and test and Windows groups"
echo "     the build group: ${build_group[*]}"

echo "== a fresh Debian $release root with git and sudo, and a player"
root_create "$release" "$(mktemp -d "/var/tmp/flumo-play-$release.XXXXXX")" \
    || stop "making a Debian $release root"
root_apt_update || stop "apt-get update in the root"
root_install git sudo >/dev/null || stop "installing git and sudo in the root"
in_root useradd --create-home --shell /bin/bash player || stop "adding the user player"
echo 'player ALL=(ALL) NOPASSWD: ALL' >"$ROOT/etc/sudoers.d/player"
chmod 440 "$ROOT/etc/sudoers.d/player"
checkout="/home/player/My Games/flumo"
root_copy_sources "$checkout" || stop "copying the sources into the root"
in_root chown -R player:player /home/player
player_path=$(in_root runuser -l player -c 'printf %s "$PATH"')
before=$(in_root dpkg-query -W -f='${Package}\n' | sort)
# What the build group needs by itself, as apt works it out.
needed=$(in_root apt-get install -s --no-install-recommends "${build_group[@]}" \
    | sed -n 's/^Inst \([^ ]*\) .*/\1/p')
[ -n "$needed" ] || stop "apt works out what the build group needs"
mapfile -t test_tools < <(sort -u <(group test) <(group windows) | grep -vxF -f <(echo "$needed"))
echo "     of the test and Windows groups the build needs: $(sort -u <(group test) <(group windows) \
    | grep -xF -f <(echo "$needed") | paste -sd ' ')"
echo "     $(echo "$before" | wc -l) packages before; the checkout is $checkout"

# play LOG: tools/play.sh as the player, on this machine's display; sets $play_pid.
play() {
    start "$1" chroot --userspec=player:player "$ROOT" env -i HOME=/home/player \
        PATH="$player_path" LANG=C.UTF-8 DISPLAY="$DISPLAY" \
        ${CMAKE_BUILD_PARALLEL_LEVEL:+CMAKE_BUILD_PARALLEL_LEVEL="$CMAKE_BUILD_PARALLEL_LEVEL"} \
        bash "$checkout/tools/play.sh"
    play_pid=$started_pid
}
# The build's first line ends the install (and the configuration, which play.sh keeps quiet).
build_began() { grep -q '^\[1/[0-9]*\]' "$out/play.log"; }

echo "== tools/play.sh, the first run"
start_xvfb 1024x768x24
began=$SECONDS
play "$out/play.log"
wait_for -p "$play_pid" 3600 build_began || stop "tools/play.sh installs and starts the build" \
    "$out/play.log"
installed_at=$SECONDS
if window=$(x11_window '^FLUMO$' 3600 "$play_pid"); then
    pass "tools/play.sh installed, built and opened the window FLUMO ($window)"
else
    stop "tools/play.sh opened no window FLUMO" "$out/play.log"
fi
shown_at=$SECONDS
stop_processes "$play_pid"
wait "$play_pid" 2>/dev/null

echo "== what it installed"
new=$(comm -13 <(echo "$before") <(in_root dpkg-query -W -f='${Package}\n' | sort))
found=$(grep -xF -f <(printf '%s\n' "${test_tools[@]}") <<<"$new"; grep -E "$families" <<<"$new")
[ -n "$new" ] && [ -z "$found" ] \
    && pass "none of the $(echo "$new" | wc -l) packages it installed is a test tool" \
    || fail "it installed test tools: $(echo "$found" | sort -u | paste -sd ' ')"
# apt's own figures, from its install run (the one line "Need to get", the one "After this").
archives=$(sed -n 's/^Need to get \(.*\/\)\?\([0-9.,]* [kMG]\?B\) of archives\.$/\2/p' "$out/play.log" | tail -n 1)
disk=$(sed -n 's/^After this operation, \(.*\) of additional disk space will be used\.$/\1/p' "$out/play.log")
echo "     installed besides git and sudo: $(echo "$new" | grep -c .) packages, ${archives:-?} of archives, ${disk:-?} on disk"
echo "     install and configuration: $(((installed_at - began) / 60)) min $(((installed_at - began) % 60)) s;" \
    "build until the window: $(((shown_at - installed_at) / 60)) min $(((shown_at - installed_at) % 60)) s" \
    "(${CMAKE_BUILD_PARALLEL_LEVEL:-all} jobs)"
# Programs of the build besides the game, outside CMake's own compiler checks.
others=$(find "$ROOT$checkout/build/release" -path '*/CMakeFiles' -prune -o -type f -perm -u+x \
    ! -name '*.sh' -printf '%P\n' | grep -vx 'ui/flumo')
programs=$(find "$ROOT$checkout/build/release" -name '*.o' -printf '%P\n' \
    | grep -E '^(tests|bench|tools)/' | head -n 3)
[ -x "$ROOT$checkout/build/release/ui/flumo" ] && [ -z "$others$programs" ] \
    && pass "the build made the game alone (build/release/ui/flumo; no test, benchmark or tool)" \
    || fail "the build made more than the game: $(echo "$others $programs" | tr '\n' ' ')"

echo "== tools/play.sh, a second run"
began=$(date +%s%N)
play "$out/play-again.log"
if window=$(x11_window '^FLUMO$' 120 "$play_pid"); then
    pass "the second run opened the window FLUMO after" \
        "$(awk -v ns=$(($(date +%s%N) - began)) 'BEGIN { printf "%.1f", ns / 1e9 }') s"
else
    stop "the second run opened no window FLUMO" "$out/play-again.log"
fi
grep -q '^Installing:' "$out/play-again.log" \
    && fail "the second run installed again: $(grep '^Installing:' "$out/play-again.log")" \
    || pass "the second run installed nothing"
stop_processes "$play_pid"
wait "$play_pid" 2>/dev/null

finish_checks "Play command check on Debian $release"
