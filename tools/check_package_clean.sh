#!/usr/bin/env bash
# Proves the Debian package on a clean machine: in a fresh Debian 12 root (debootstrap minbase)
# `apt-get install ./flumo_<version>_amd64.deb` pulls what the game needs, the desktop entry's
# command started by an ordinary user shows the table under Xvfb, and purging the package leaves
# no file of ours behind. Needs root, network access to the Debian archive this machine's apt
# uses, and several minutes; it is no part of CI.
#
#   sudo tools/check_package_clean.sh [flumo_1.0.0_amd64.deb]
#
# Without an argument the package is built first (tools/package.sh). FLUMO_ROOT_CACHE=<folder>
# keeps a tarball of the bare debootstrap root there and unpacks it on later runs instead of
# bootstrapping again; without it every run bootstraps a fresh root. FLUMO_KEEP_ROOT=1 leaves
# the root in place for a look afterwards. Screenshots and logs go to $FLUMO_OUT (a new
# temporary folder by default). Prints every check; exits non-zero when any fails.
set -uo pipefail

cd "$(dirname "$0")/.."
app_id=io.github.flumogame.flumo
source tools/checks.sh
die() {
    echo "FAIL $*"
    exit 1
}

[ "$(id -u)" -eq 0 ] || die "this check needs root (debootstrap, chroot, mounts)"
for tool in debootstrap chroot dpkg-deb convert apt-cache; do
    command -v "$tool" >/dev/null || die "$tool is not installed"
done

out=${FLUMO_OUT:-$(mktemp -d /tmp/flumo-clean-check.XXXXXX)}
mkdir -p "$out"
out=$(cd "$out" && pwd)

echo "== the package"
if [ $# -ge 1 ]; then
    deb=$(readlink -f "$1")
else
    bash tools/package.sh >"$out/package.log" 2>&1 || {
        tail -n 30 "$out/package.log"
        die "tools/package.sh failed (log in $out/package.log)"
    }
    deb=$(tail -n 1 "$out/package.log")
fi
[ -f "$deb" ] || die "no package at $deb"
package=$(dpkg-deb -f "$deb" Package)
version=$(dpkg-deb -f "$deb" Version)
depends=$(dpkg-deb -f "$deb" Depends)
echo "     $deb: $package $version"
echo "     Depends: $depends"
echo "     Recommends: $(dpkg-deb -f "$deb" Recommends)"

# The archive this machine's apt already uses for Debian 12, as apt itself reads its sources:
# the same suites a Debian 12 system follows (the release, its updates, its security fixes).
mapfile -t archives < <(apt-cache policy \
    | sed -n 's#^ *[0-9]\+ \([a-z]\+://[^ ]*\) \(bookworm\(-updates\|-security\)\?\)/main amd64 Packages$#\1 \2#p')
mirror=
for entry in "${archives[@]}"; do
    [ "${entry#* }" = bookworm ] && mirror=${entry% *}
done
[ -n "$mirror" ] || die "this machine's apt has no source for bookworm main (see apt-cache policy)"

root=$(mktemp -d /var/tmp/flumo-clean-root.XXXXXX)
chmod 755 "$root" # it becomes everyone's / inside
mounted=()
cleanup() {
    # Whatever still runs inside the root goes first, then the mounts, newest first.
    for proc in /proc/[0-9]*; do
        [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] && kill -9 "${proc#/proc/}" 2>/dev/null
    done
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}"
    done
    if [ "${FLUMO_KEEP_ROOT:-0}" = 1 ]; then
        echo "     the root is kept in $root"
    else
        rm -rf --one-file-system "$root"
    fi
}
trap cleanup EXIT

echo "== a fresh Debian 12 root (minbase) in $root"
cache=${FLUMO_ROOT_CACHE:-}
if [ -n "$cache" ] && [ -f "$cache/bookworm-minbase.tar" ]; then
    tar -xpf "$cache/bookworm-minbase.tar" -C "$root" || die "unpacking $cache/bookworm-minbase.tar"
    pass "unpacked the bare root from $cache/bookworm-minbase.tar"
else
    if debootstrap --variant=minbase bookworm "$root" "$mirror" >"$out/debootstrap.log" 2>&1; then
        pass "debootstrap --variant=minbase bookworm"
    else
        tail -n 20 "$out/debootstrap.log"
        die "debootstrap failed (log in $out/debootstrap.log)"
    fi
    if [ -n "$cache" ]; then
        mkdir -p "$cache"
        tar -cpf "$cache/bookworm-minbase.tar" -C "$root" . && echo "     saved to $cache"
    fi
fi
{
    for entry in "${archives[@]}"; do
        echo "deb ${entry% *} ${entry#* } main"
    done
} >"$root/etc/apt/sources.list"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# No service of any package starts inside the root.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
for fs in proc sys dev dev/pts; do
    case $fs in
        proc) mount -t proc proc "$root/proc" ;;
        sys) mount -t sysfs sys "$root/sys" ;;
        dev) mount --bind /dev "$root/dev" ;;
        dev/pts) mount --bind /dev/pts "$root/dev/pts" ;;
    esac && mounted+=("$root/$fs") || die "mounting $fs"
done

in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }

in_root apt-get update >"$out/apt-update.log" 2>&1 || die "apt-get update in the root"
if in_root dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
    die "$package is already installed in the fresh root"
fi
before=$(in_root dpkg-query -W -f='${Package}\n' | sort)

echo "== apt-get install ./$(basename "$deb")"
mkdir -p "$root/tmp/flumo-check"
cp "$deb" "$root/tmp/flumo-check/"
if in_root sh -c 'cd /tmp/flumo-check && apt-get install -y ./"$1"' sh "$(basename "$deb")" \
    >"$out/install.log" 2>&1; then
    pass "apt-get install -y ./$(basename "$deb")"
else
    tail -n 20 "$out/install.log"
    die "the package did not install (log in $out/install.log)"
fi
after=$(in_root dpkg-query -W -f='${Package}\n' | sort)
pulled=$(comm -13 <(echo "$before") <(echo "$after") | grep -vx "$package")
echo "     it pulled $(echo "$pulled" | grep -c .) packages, among them: $(echo "$pulled" | grep -E '^(libqt6|qt6|libc6|libstdc)' | tr '\n' ' ')"
status=$(in_root dpkg-query -W -f='${Status} ${Version}' "$package")
[ "$status" = "install ok installed $version" ] && pass "$package $version is installed" \
    || fail "$package: $status"
# Every dependency is satisfied by an installed package (one alternative of each is enough).
unmet=
IFS=',' read -ra clauses <<<"$depends"
for clause in "${clauses[@]}"; do
    met=no
    IFS='|' read -ra alternatives <<<"$clause"
    for alternative in "${alternatives[@]}"; do
        name=$(echo "$alternative" | sed 's/(.*//; s/:any//' | tr -d ' ')
        in_root dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'ok installed' && met=yes
    done
    [ "$met" = yes ] || unmet="$unmet [$clause]"
done
[ -z "$unmet" ] && pass "every dependency is installed (${#clauses[@]} clauses of Depends)" \
    || fail "unmet dependencies:$unmet"
if in_root dpkg-query -W -f='${Status}' qt6-wayland 2>/dev/null | grep -q 'ok installed'; then
    pass "the recommended qt6-wayland came along"
else
    fail "qt6-wayland, recommended, was not installed"
fi
in_root dpkg -L "$package" >"$out/files.txt"
echo "     the package installed $(wc -l <"$out/files.txt") paths (list in $out/files.txt)"

echo "== the desktop entry's command, started by a player under Xvfb"
entry=/usr/share/applications/$app_id.desktop
[ -f "$root$entry" ] && pass "the desktop entry $entry is installed" || fail "no $entry"
exec_line=$(sed -n 's/^Exec=//p' "$root$entry" | head -n 1)
wm_class=$(sed -n 's/^StartupWMClass=//p' "$root$entry" | head -n 1)
echo "     Exec=$exec_line"
# The entry's command is split into its words as a launcher does; it is never given to a shell.
case $exec_line in
    *%* | *\"* | *\'* | *\\* | '') die "the Exec line needs a launcher's full parser: $exec_line" ;;
esac
read -ra command_words <<<"$exec_line"
if in_root apt-get install -y --no-install-recommends xvfb xauth x11-utils x11-apps \
    >"$out/xvfb-install.log" 2>&1; then
    pass "installed xvfb, xauth, x11-utils, x11-apps in the root"
else
    tail -n 20 "$out/xvfb-install.log"
    die "could not install Xvfb in the root"
fi
in_root useradd --create-home --shell /bin/sh player || die "adding the user player"
# The PATH a login of that user gets (Debian puts /usr/games there, where the game lives).
player_path=$(in_root runuser -l player -c 'printf %s "$PATH"')
echo "     the player's PATH: $player_path"
cat >"$root/tmp/flumo-check/show.sh" <<'EOF'
#!/bin/sh
# Starts the command given as arguments, waits for the window FLUMO, describes it, takes a
# picture of the screen and ends the game.
"$@" >/tmp/flumo-check/game.log 2>&1 &
game=$!
found=no
for _ in $(seq 150); do
    if xwininfo -name FLUMO >/tmp/flumo-check/xwininfo.txt 2>/dev/null; then
        found=yes
        break
    fi
    kill -0 "$game" 2>/dev/null || break
    sleep 0.2
done
[ "$found" = yes ] || { echo "no window FLUMO"; cat /tmp/flumo-check/game.log; kill "$game"; exit 1; }
sleep 2 # the first frame
xprop -name FLUMO WM_CLASS >/tmp/flumo-check/wm_class.txt
xwd -root -silent >/tmp/flumo-check/screen.xwd
kill -0 "$game" && echo running >/tmp/flumo-check/still_running.txt
kill "$game"
wait "$game"
exit 0
EOF
chmod 755 "$root/tmp/flumo-check/show.sh"
chmod 777 "$root/tmp/flumo-check"
# X servers of this machine listen on abstract sockets that the root shares: take a display
# number that none of them uses.
display=150
while [ -e "/tmp/.X$display-lock" ] || grep -q "/tmp/.X11-unix/X$display\$" /proc/net/unix; do
    display=$((display + 1))
done
if chroot --userspec=player:player "$root" env -i HOME=/home/player PATH="$player_path" \
    xvfb-run -n "$display" -s '-screen 0 1024x768x24' /tmp/flumo-check/show.sh "${command_words[@]}" \
    >"$out/show.log" 2>&1; then
    pass "\"$exec_line\" opened a window named FLUMO"
    sed -n 's/^ *\(Absolute upper-left [XY]\|Width\|Height\): */     \1: /p' \
        "$root/tmp/flumo-check/xwininfo.txt"
    width=$(sed -n 's/^ *Width: *//p' "$root/tmp/flumo-check/xwininfo.txt")
    [ "$width" = 574 ] && pass "the window is 574 pixels wide, as the table" \
        || fail "the window is $width pixels wide"
    [ -f "$root/tmp/flumo-check/still_running.txt" ] && pass "the game was still running" \
        || fail "the game had ended by the time of the screenshot"
    class=$(sed -n 's/.*= //p' "$root/tmp/flumo-check/wm_class.txt")
    echo "     WM_CLASS = $class"
    case ", $class" in
        *", \"$wm_class\""*) pass "the window's class matches StartupWMClass=$wm_class" ;;
        *) fail "the window's class $class does not match StartupWMClass=$wm_class" ;;
    esac
    convert "xwd:$root/tmp/flumo-check/screen.xwd" "$out/table.png"
    green=$(convert "$out/table.png" -alpha off -fill white -opaque '#008000' -fill black \
        +opaque white -format '%[fx:round(mean*w*h)]' info:)
    # The table is 574 x 374 pixels, mostly table green (RGB 0, 128, 0) around the cards.
    [ "$green" -gt 50000 ] && pass "the screen shows the table: $green pixels of table green in $out/table.png" \
        || fail "only $green pixels of table green in $out/table.png"
else
    cat "$out/show.log"
    fail "\"$exec_line\" showed no window FLUMO"
fi

echo "== apt-get purge -y $package"
rm -rf "$root/tmp/flumo-check"
in_root apt-get purge -y "$package" >"$out/purge.log" 2>&1 && pass "apt-get purge -y $package" \
    || fail "purge failed (log in $out/purge.log)"
in_root dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' \
    && fail "$package is still installed" || pass "$package is no longer installed"
left=
while read -r path; do
    [ "$path" = /. ] && continue
    # Shared folders (/usr/share/applications, ...) stay; a file of ours or a folder that only
    # we brought must not.
    if [ -e "$root$path" ] && { [ ! -d "$root$path" ] || ! in_root dpkg -S "$path" >/dev/null 2>&1; }; then
        left="$left $path"
    fi
done <"$out/files.txt"
[ -z "$left" ] && pass "none of the $(wc -l <"$out/files.txt") paths of the package is left" \
    || fail "left behind:$left"
found=$(find "$root" -xdev -mindepth 1 \( -iname "*$app_id*" -o -iname '*flumo*' \) -printf '/%P\n')
[ -z "$found" ] && pass "no file named $app_id or flumo anywhere in the root" \
    || fail "found after the purge: $(echo "$found" | tr "\n" " ")"

finish_checks "Clean-machine package check"
