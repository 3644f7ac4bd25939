#!/usr/bin/env bash
# Proves the Debian package of one Debian release (12 or 13) as a player of that release meets
# it:
#  - tools/package.sh, run in a fresh root of that release, builds the package there; that
#    release's lintian reports no error and no warning on it; the game in it is hardened
#    (hardening-check on the packaged binary, each protection it cannot see proved on the build);
#  - on a second fresh root of that release, `apt-get install ./flumo_<version>_amd64.deb` leaves
#    dpkg with nothing unconfigured or broken, every library the game links belongs to a package
#    its Depends names, the desktop entry's command started by an ordinary user of the root shows
#    the table with real cards on this machine's Xvfb (started by tests/harness/harness.sh; the
#    snapshot tool's --check-screen reads the screenshot), and
#    purging the package and what it pulled leaves no file of ours and the root's packages as
#    they were.
# Needs root, network access to the Debian archive this machine's apt uses, and several minutes;
# it is no part of CI.
#
#   sudo tools/release/check_package_clean.sh 12|13 [flumo_1.0.0+deb13_amd64.deb]
#
# With a package given, it is proved instead of building one; its build folder (where
# tools/package.sh left it) shows its compile flags. The package built goes to build/package/
# beside the other release's. Roots come from tools/release/release_root.sh; FLUMO_KEEP_ROOT=1
# leaves them in place for a look afterwards. Screenshots and logs go to $FLUMO_OUT (a new temporary folder by
# default). Prints every check; exits non-zero when any fails.
set -uo pipefail

cd "$(dirname "$0")/../.." || exit 1
top=$PWD
app_id=io.github.flumogame.flumo
# shellcheck source=tests/harness/harness.sh
source tests/harness/harness.sh
# shellcheck source=tools/release/release_root.sh
source tools/release/release_root.sh
checks_name="Clean-machine package check"

release=${1:-}
case $release in
    12 | 13) ;;
    *) stop "usage: $0 12|13 [package.deb]" ;;
esac
[ "$(id -u)" -eq 0 ] || stop "this check needs root (debootstrap, chroot, mounts)"
root_tools || stop "debootstrap is installed (tools/install_deps.sh --group release)"
for tool in debootstrap chroot dpkg-deb convert readelf hardening-check git Xvfb xdotool xwininfo \
    xprop import; do
    command -v "$tool" >/dev/null || stop "$tool is not installed"
done

out=${FLUMO_OUT:-$(mktemp -d /tmp/flumo-clean-check.XXXXXX)}
mkdir -p "$out"
out=$(cd "$out" && pwd)
FLUMO_CHECK_KEEP=$out harness_begin "$checks_name"
harness_at_exit=root_remove

# apt_in_root LOG ARGS...: apt-get inside the root, waiting while another root of the same
# release holds the shared download folder.
apt_in_root() {
    local log=$1
    shift
    apt_waiting "$log" in_root apt-get -o DPkg::Lock::Timeout=300 "$@"
}

# build_id PROGRAM: prints the GNU build id that links a stripped program to the build it came from.
build_id() { readelf -n "$1" 2>/dev/null | sed -n 's/^ *Build ID: *//p'; }

# build_flags BUILD SYSROOT: proves from a package build folder what hardening-check cannot see in
# a stripped program: that Debian's protections reached the compiler for every object of the game,
# and whether the C library's start files of the system that linked it allow the control-flow
# mark. Sets build_seen, objects, fortified, cf_start_files.
build_seen=no
build_id=
cf_start_files=no
objects=0
fortified=0
build_flags() {
    local build=$1 sysroot=$2 producers flag
    if [ ! -f "$build/build.ninja" ] || [ ! -f "$build/ui/flumo" ]; then
        echo "     no build folder beside the package: its compile flags cannot be seen"
        return
    fi
    build_seen=yes
    build_id=$(build_id "$build/ui/flumo")
    # The compile lines of the game's own objects (the engine, the table and the program).
    objects=$(grep -c '^build \(engine\|ui\)/CMakeFiles/[^ ]*\.cpp\.o: CXX_COMPILER' "$build/build.ninja")
    fortified=$(sed -n '/^build \(engine\|ui\)\/CMakeFiles\/[^ ]*\.cpp\.o: CXX_COMPILER/,/^$/p' \
        "$build/build.ninja" | grep -c '^ *FLAGS = .*-D_FORTIFY_SOURCE=[23]')
    [ "$objects" -gt 0 ] && [ "$fortified" = "$objects" ] \
        && pass "every one of the game's $objects compile lines defines _FORTIFY_SOURCE" \
        || fail "$fortified of the game's $objects compile lines define _FORTIFY_SOURCE"
    # The unstripped program records each compile unit's code generation flags.
    producers=$(readelf --debug-dump=info "$build/ui/flumo" 2>/dev/null \
        | sed -n 's/.*DW_AT_producer.*: \(GNU C++.*\)/\1/p' | sort -u)
    echo "     compiled as: $(echo "$producers" | head -n 1)"
    for flag in -fstack-protector-strong -fstack-clash-protection -fcf-protection; do
        if [ -n "$producers" ] && ! grep -v -q -e "$flag" <<<"$producers"; then
            pass "every compile unit of the program has $flag"
        else
            fail "a compile unit of the program lacks $flag"
        fi
    done
    local start=$sysroot/usr/lib/x86_64-linux-gnu/Scrt1.o
    if [ ! -f "$start" ]; then
        cf_start_files=unknown
    elif readelf -n "$start" | grep -q 'x86 feature: IBT, SHSTK'; then
        cf_start_files=yes
    fi
}

echo "== the package of Debian $release"
if [ $# -ge 2 ]; then
    deb=$(readlink -f "$2")
    [ -f "$deb" ] || stop "no package at $2"
    echo "     given: $deb"
    build_flags "$(dirname "$deb")" /
    lintian_log=
else
    echo "== tools/package.sh in a fresh Debian $release root"
    build_root=$(mktemp -d "/var/tmp/flumo-package-$release.XXXXXX")
    root_create "$release" "$build_root" || stop "making a Debian $release root"
    root_apt_update || stop "apt-get update in the root"
    # The sources as they are in this work tree, tracked or new, without what git ignores.
    root_copy_sources src || stop "copying the sources into the root"
    # The copy has no git history: the package's date is this checkout's commit's.
    epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null)}
    # Another root of the same release may hold the shared download folder for a while.
    if apt_waiting "$out/package.log" in_root ${epoch:+SOURCE_DATE_EPOCH="$epoch"} nice \
        bash /src/tools/package.sh; then
        root_deb=$ROOT$(tail -n 1 "$out/package.log")
        pass "tools/package.sh built $(basename "$root_deb")"
    else
        stop "tools/package.sh in the root" "$out/package.log"
    fi
    [ -f "$root_deb" ] || stop "no package at $root_deb"
    build_flags "$ROOT/src/build/package" "$ROOT"
    root_install lintian >/dev/null || stop "installing lintian in the root"
    lintian_version=$(in_root lintian --version)
    in_root lintian --pedantic "/src/build/package/$(basename "$root_deb")" >"$out/lintian.log" 2>&1
    lintian_log=$out/lintian.log
    mkdir -p "$top/build/package"
    deb=$top/build/package/$(basename "$root_deb")
    cp "$root_deb" "$deb" || stop "copying the package out"
    root_remove
fi
package=$(dpkg-deb -f "$deb" Package)
version=$(dpkg-deb -f "$deb" Version)
depends=$(dpkg-deb -f "$deb" Depends)
echo "     $deb: $package $version"
echo "     Depends: $depends"
echo "     Recommends: $(dpkg-deb -f "$deb" Recommends)"
[ "$version" = "1.0.0+deb$release" ] && pass "the version $version names Debian $release" \
    || fail "the version $version does not name Debian $release (1.0.0+deb$release)"
if [ -n "$lintian_log" ]; then
    sed 's/^/     /' "$lintian_log"
    # Errors and warnings fail; pedantic and info findings are shown above and pass.
    if grep -q '^[EW]: ' "$lintian_log"; then
        fail "$lintian_version reports errors or warnings"
    else
        pass "$lintian_version --pedantic: no error, no warning"
    fi
fi

echo "== hardening-check on the packaged program (this machine's devscripts)"
unpacked=$(mktemp -d "$out/unpacked.XXXXXX")
dpkg-deb -x "$deb" "$unpacked" || stop "unpacking $deb"
if [ "$build_seen" = yes ] && [ "$(build_id "$unpacked/usr/games/flumo")" != "$build_id" ]; then
    fail "the packaged program is not the one of the build folder beside it (build id)"
    build_seen=no
fi
hardening-check --verbose "$unpacked/usr/games/flumo" >"$out/hardening.txt" 2>&1
sed -n 's/^ \([A-Z].*\)/     \1/p; s/^\t/         /p' "$out/hardening.txt"
while IFS=: read -r what verdict; do
    what=${what# }
    verdict=${verdict# }
    case $what:$verdict in
        *:yes*) pass "hardening-check: $what" ;;
        "Fortify Source functions:no, only unprotected functions found!")
            # The only calls it could have checked are copies into storage whose size the
            # compiler cannot know (libstdc++'s and Qt's inline copies), which fortify leaves.
            others=$(sed -n 's/^\tunprotected: //p' "$out/hardening.txt" | grep -vx 'memcpy\|memmove')
            if [ "$build_seen" = yes ] && [ "$fortified" = "$objects" ] && [ -z "$others" ]; then
                pass "hardening-check: $what: fortify is on, and its only libc calls are memcpy and memmove of unknown size"
            else
                fail "hardening-check: $what: $verdict"
            fi
            ;;
        "Stack clash protection:unknown"*)
            [ "$build_seen" = yes ] && pass "hardening-check: $what: no frame big enough to probe; the flag is proved on the build above" \
                || fail "hardening-check: $what: $verdict"
            ;;
        "Control flow integrity:no"*)
            if [ "$build_seen" = yes ] && [ "$cf_start_files" = no ]; then
                pass "hardening-check: $what: the game's code has it; Debian $release's start files (Scrt1.o) carry no IBT/SHSTK mark, so no program linked there can"
            else
                fail "hardening-check: $what: $verdict"
            fi
            ;;
        *) fail "hardening-check: $what: $verdict" ;;
    esac
done < <(grep '^ [A-Z]' "$out/hardening.txt")
verdicts=$(grep -c '^ [A-Z].*: ' "$out/hardening.txt")
[ "$verdicts" -ge 5 ] || fail "hardening-check gave $verdicts verdicts on the packaged program: $(head -n 3 "$out/hardening.txt")"

echo "== a fresh Debian $release root to install it on"
test_root=$(mktemp -d "/var/tmp/flumo-clean-$release.XXXXXX")
root_create "$release" "$test_root" || stop "making a Debian $release root"
root_apt_update || stop "apt-get update in the root"
in_root dpkg-query -W "$package" >/dev/null 2>&1 && stop "$package is already in the fresh root"
in_root useradd --create-home --shell /bin/sh player || stop "adding the user player"
# The PATH a login of that user gets (Debian puts /usr/games there, where the game lives).
player_path=$(in_root runuser -l player -c 'printf %s "$PATH"')
mkdir -p "$ROOT/tmp/flumo-check"
cp "$deb" "$ROOT/tmp/flumo-check/"
root_deb=/tmp/flumo-check/$(basename "$deb")
# What the package's dependencies leave behind when they are purged again (systemd's machine-id,
# for one) is theirs, not the game's: they come and go once without the game first, so that
# what is left after the game's purge below can only be the game's.
mapfile -t pulled_first < <(in_root apt-get install -s "$root_deb" | sed -n 's/^Inst \([^ ]*\) .*/\1/p' \
    | grep -vx "$package")
if [ ${#pulled_first[@]} -gt 0 ]; then
    { apt_in_root "$out/deps-install.log" install -y "${pulled_first[@]}" \
        && in_root apt-mark auto "${pulled_first[@]}" >/dev/null \
        && apt_in_root "$out/deps-remove.log" autoremove --purge -y; } \
        || stop "installing and purging the package's dependencies alone (logs in $out/deps-*.log)"
fi
# Names and states only: the install may bring a newer version of a package already there.
before=$(in_root dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' | sort)
# root_files: every path of the root but apt's and dpkg's own records, caches, logs, temporary
# files and the player's home, where a game may keep what a player leaves.
root_files() {
    find "$ROOT" -xdev -mindepth 1 \( -path "$ROOT/tmp" -o -path "$ROOT/var/tmp" -o -path "$ROOT/var/log" \
        -o -path "$ROOT/var/cache" -o -path "$ROOT/var/lib/apt" -o -path "$ROOT/var/lib/dpkg" \
        -o -path "$ROOT/home" -o -path "$ROOT/root" -o -path "$ROOT/run" \) -prune -o -printf '/%P\n' | sort
}
root_files >"$out/files-before.txt"

echo "== apt-get install ./$(basename "$deb")"
if apt_in_root "$out/install.log" install -y "$root_deb"; then
    pass "apt-get install -y ./$(basename "$deb")"
else
    stop "the package installs" "$out/install.log"
fi
pulled=$(comm -13 <(echo "$before" | cut -d' ' -f1) \
    <(in_root dpkg-query -W -f='${Package}\n' | sort) | grep -vx "$package")
echo "     it pulled $(echo "$pulled" | grep -c .) packages, among them:" \
    "$(echo "$pulled" | grep -E '^(libqt6|qt6)' | tr '\n' ' ')"
# dpkg's own word on the package and on everything it depends on.
status=$(in_root dpkg-query -W -f='${db:Status-Abbrev}${Version}' "$package")
[ "$status" = "ii $version" ] && pass "dpkg: $package $version is installed and configured (ii)" \
    || fail "dpkg: $package is \"$status\""
audit=$(in_root dpkg --audit 2>&1)
[ -z "$audit" ] && pass "dpkg --audit: no package half-installed or unconfigured" \
    || fail "dpkg --audit: $audit"
in_root apt-get check >"$out/apt-check.log" 2>&1 \
    && pass "apt-get check: every installed package's dependencies are met" \
    || fail "apt-get check: $(tail -n 3 "$out/apt-check.log" | tr '\n' ' ')"
in_root dpkg -L "$package" >"$out/files.txt"
echo "     the package installed $(wc -l <"$out/files.txt") paths (list in $out/files.txt)"

# What apt does not check: that the Depends name every library the program links, rather than
# the library coming along by chance through another package.
program=/usr/games/flumo
mapfile -t needed < <(readelf -d "$ROOT$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
in_root ldd "$program" >"$out/ldd.txt" 2>&1
depends_names=" $(echo "$depends" | tr ',|' '\n\n' | sed 's/(.*//; s/:any//; s/ //g' | tr '\n' ' ') "
unlisted=
for library in "${needed[@]}"; do
    path=$(sed -n "s#^\t$library => \(/[^ ]*\) .*#\1#p" "$out/ldd.txt")
    owner=
    if [ -n "$path" ]; then
        for candidate in "$(in_root readlink -f "$path")" "$path" "/usr$path"; do
            owner=$(in_root dpkg -S "$candidate" 2>/dev/null | sed -n '1s/:.*//p')
            [ -n "$owner" ] && break
        done
    fi
    if [ -z "$owner" ]; then
        unlisted="$unlisted $library(not found)"
        continue
    fi
    names="$owner $(in_root dpkg-query -W -f='${Provides}' "$owner" | tr ',' '\n' | sed 's/(.*//; s/ //g')"
    listed=no
    for name in $names; do
        case $depends_names in *" $name "*) listed=yes ;; esac
    done
    [ "$listed" = yes ] || unlisted="$unlisted $library($owner)"
done
[ ${#needed[@]} -gt 0 ] && [ -z "$unlisted" ] \
    && pass "each of the ${#needed[@]} libraries the program links comes from a package its Depends name" \
    || fail "libraries the Depends do not name:$unlisted"

echo "== the desktop entry's command, started by a player on an X display"
entry=/usr/share/applications/$app_id.desktop
[ -f "$ROOT$entry" ] && pass "the desktop entry $entry is installed" || fail "no $entry"
exec_line=$(sed -n 's/^Exec=//p' "$ROOT$entry" | head -n 1)
wm_class=$(sed -n 's/^StartupWMClass=//p' "$ROOT$entry" | head -n 1)
echo "     Exec=$exec_line"
echo "     the player's PATH: $player_path"
# The entry's command is split into its words as a launcher does; it is never given to a shell.
case $exec_line in
    *%* | *\"* | *\'* | *\\* | '') stop "the Exec line needs a launcher's full parser: $exec_line" ;;
esac
read -ra command_words <<<"$exec_line"
# The snapshot tool of this machine reads the screen.
snapshot=
for preset in ci dev; do
    [ -x "build/$preset/tools/table_snapshot/table_snapshot" ] \
        && snapshot=$top/build/$preset/tools/table_snapshot/table_snapshot && break
done
if [ -z "$snapshot" ]; then
    echo "     building the snapshot tool on this machine (dev preset)"
    { cmake --preset dev && nice cmake --build --preset dev --target table_snapshot; } \
        >"$out/snapshot-build.log" 2>&1 \
        && snapshot=$top/build/dev/tools/table_snapshot/table_snapshot
fi
[ -z "$snapshot" ] || table_geometry
# The display is this machine's, from the harness; the game runs inside the root as the player
# and reaches the server through its abstract socket, which the root shares.
start_xvfb 1024x768x24
start "$out/game.log" chroot --userspec=player:player "$ROOT" env -i HOME=/home/player \
    PATH="$player_path" DISPLAY="$DISPLAY" "${command_words[@]}"
game_pid=$started_pid
if window=$(x11_window '^FLUMO$' 30 "$game_pid"); then
    pass "\"$exec_line\" opened a window named FLUMO"
    xwininfo -id "$window" >"$out/xwininfo.txt"
    sed -n 's/^ *\(Absolute upper-left [XY]\|Width\|Height\): */     \1: /p' "$out/xwininfo.txt"
    width=$(sed -n 's/^ *Width: *//p' "$out/xwininfo.txt")
    table_width=$(element table | cut -d' ' -f3)
    [ "$width" = "$table_width" ] && pass "the window is $width pixels wide, as the table" \
        || fail "the window is $width pixels wide, the table $table_width"
    class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*= //p')
    echo "     WM_CLASS = $class"
    case ", $class" in
        *", \"$wm_class\""*) pass "the window's class matches StartupWMClass=$wm_class" ;;
        *) fail "the window's class $class does not match StartupWMClass=$wm_class" ;;
    esac
    table_shown() { screenshot table && read_table table; }
    if [ -z "$snapshot" ]; then
        fail "no snapshot tool to read the screen (log in $out/snapshot-build.log)"
    elif wait_for -p "$game_pid" 10 table_shown; then
        show_cards
        pass "the screen shows the table with real cards ($snapshot --check-screen $out/table.png)"
    else
        show_cards
        fail "the screen shows no table with real cards ($snapshot --check-screen $out/table.png)"
    fi
    kill -0 "$game_pid" 2>/dev/null && pass "the game was still running" \
        || fail "the game had ended by the time of the screenshot"
else
    sed 's/^/     /' "$out/game.log" | tail -n 20
    fail "\"$exec_line\" showed no window FLUMO"
fi
stop_processes "$game_pid"
wait "$game_pid" 2>/dev/null

echo "== apt-get purge -y $package, then what it pulled"
rm -rf "$ROOT/tmp/flumo-check"
apt_in_root "$out/purge.log" purge -y "$package" && pass "apt-get purge -y $package" \
    || fail "purge failed (log in $out/purge.log)"
in_root dpkg-query -W "$package" >/dev/null 2>&1 \
    && fail "dpkg still knows $package: $(in_root dpkg-query -W -f='${db:Status-Abbrev}' "$package")" \
    || pass "dpkg no longer knows $package"
left=
while read -r path; do
    [ "$path" = /. ] && continue
    # Shared folders (/usr/share/applications, ...) stay; a file of ours or a folder that only
    # we brought must not.
    if [ -e "$ROOT$path" ] && { [ ! -d "$ROOT$path" ] || ! in_root dpkg -S "$path" >/dev/null 2>&1; }; then
        left="$left $path"
    fi
done <"$out/files.txt"
[ -z "$left" ] && pass "none of the $(wc -l <"$out/files.txt") paths of the package is left" \
    || fail "left behind:$left"
found=$(find "$ROOT" -xdev -mindepth 1 \( -iname "*$app_id*" -o -iname '*flumo*' \) -printf '/%P\n')
[ -z "$found" ] && pass "no file named $app_id or flumo anywhere in the root" \
    || fail "found after the purge: $(echo "$found" | tr "\n" " ")"
apt_in_root "$out/autoremove.log" autoremove --purge -y || fail "apt-get autoremove --purge failed (log in $out/autoremove.log)"
after=$(in_root dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' | sort)
changed=$(diff <(echo "$before") <(echo "$after") | sed -n 's/^[<>] //p' | tr '\n' ';')
[ -z "$changed" ] && pass "after autoremove the root holds exactly the packages it held before the install" \
    || fail "packages that differ from before the install: $changed"

root_files >"$out/files-after.txt"
new_files=$(comm -13 "$out/files-before.txt" "$out/files-after.txt")
[ -z "$new_files" ] && pass "no path outside caches, logs and homes is new since before the install" \
    || fail "new since before the install: $(echo "$new_files" | head -n 20 | tr '\n' ' ')"

finish_checks "Clean-machine package check on Debian $release"
