#!/usr/bin/env bash
# Fresh Debian roots for running FLUMO's commands on a release other than this machine's: a
# debootstrap minbase root of Debian 12, 13 or unstable, made from the archive this machine's apt
# already uses, with its own apt sources, /proc, /sys and /dev, and no service allowed to start.
# Sourced, not run:
#
#   source tools/release/release_root.sh
#   root_create 13 /var/tmp/some-empty-folder   # or bookworm, trixie, sid, unstable, 12
#   root_apt_update                             # the root's package lists
#   in_root apt-get install -y cmake            # any command inside, as root, with a clean env
#   root_remove                                 # processes, mounts and the folder go
#
# Downloaded packages are kept per release in $FLUMO_APT_CACHE/<codename> (default
# /var/cache/flumo/apt), so a second root of the same release fetches only what changed; apt
# still checks every package against the archive's signed lists. Set FLUMO_APT_CACHE= (empty) to
# download everything afresh. Needs root, debootstrap and the archive.

# shellcheck source=tools/apt_wait.sh
source "$(dirname "${BASH_SOURCE[0]}")/../apt_wait.sh"
ROOT=
ROOT_CODENAME=
ROOT_MOUNTS=()

# root_tools: installs what making a root takes when it is missing (the release group of
# tools/packages.txt, debootstrap), with apt's progress; returns non-zero when it cannot.
root_tools() {
    command -v debootstrap >/dev/null && return 0
    bash "$(dirname "${BASH_SOURCE[0]}")/../install_deps.sh" --group release || return 1
    command -v debootstrap >/dev/null || {
        echo "debootstrap is installed, but not found on PATH ($PATH)" >&2
        return 1
    }
}

# root_codename NAME: prints the codename of a release named by number, codename or suite.
root_codename() {
    case $1 in
        12 | bookworm | oldstable) echo bookworm ;;
        13 | trixie | stable) echo trixie ;;
        unstable | sid) echo sid ;;
        *) return 1 ;;
    esac
}

# root_archives: prints "URI SUITE" for each Debian suite this machine's apt follows, as apt
# itself reads its sources.
root_archives() {
    apt-cache policy | sed -n \
        's#^ *[0-9]\+ \([a-z]\+://[^ ]*\) \([a-z]\+\(-updates\|-security\)\?\)/main amd64 Packages$#\1 \2#p'
}

# root_sources CODENAME: prints the sources.list of a root of that release, on the same mirrors
# as this machine's (its release, updates and security suites; unstable has only itself).
root_sources() {
    local codename=$1 mirror='' security='' uri suite
    while read -r uri suite; do
        case $suite in
            *-security) security=$uri ;;
            *-updates) ;;
            *) mirror=$uri ;;
        esac
    done < <(root_archives)
    [ -n "$mirror" ] || return 1
    echo "deb $mirror $codename main"
    if [ "$codename" != sid ]; then
        echo "deb $mirror $codename-updates main"
        [ -n "$security" ] && echo "deb $security $codename-security main"
    fi
    return 0
}

# root_create RELEASE DIR: makes a fresh root of RELEASE in DIR (new or empty) and mounts what
# programs inside need. Prints what it does; returns non-zero with the reason on a failure.
root_create() {
    local release=$1 dir=$2 mirror cache=''
    ROOT_CODENAME=$(root_codename "$release") || {
        echo "unknown release '$release' (12, 13 or unstable)" >&2
        return 1
    }
    root_tools || return 1
    for tool in debootstrap chroot apt-cache; do
        command -v "$tool" >/dev/null || {
            echo "$tool is not installed" >&2
            return 1
        }
    done
    mkdir -p "$dir" || return 1
    ROOT=$(cd "$dir" && pwd)
    chmod 755 "$ROOT" # it becomes everyone's / inside
    mirror=$(root_sources "$ROOT_CODENAME" | sed -n '1s/^deb \([^ ]*\) .*/\1/p')
    [ -n "$mirror" ] || {
        echo "this machine's apt has no Debian main archive (see apt-cache policy)" >&2
        return 1
    }
    if [ -n "${FLUMO_APT_CACHE-/var/cache/flumo/apt}" ]; then
        cache=${FLUMO_APT_CACHE:-/var/cache/flumo/apt}/$ROOT_CODENAME
        mkdir -p "$cache/partial"
    fi
    echo "     debootstrap --variant=minbase $ROOT_CODENAME $ROOT $mirror"
    if ! debootstrap --variant=minbase ${cache:+--cache-dir="$cache"} "$ROOT_CODENAME" "$ROOT" \
        "$mirror" >"$ROOT.debootstrap.log" 2>&1; then
        tail -n 15 "$ROOT.debootstrap.log" >&2
        echo "debootstrap $ROOT_CODENAME failed (log in $ROOT.debootstrap.log)" >&2
        return 1
    fi
    rm -f "$ROOT.debootstrap.log"
    root_sources "$ROOT_CODENAME" >"$ROOT/etc/apt/sources.list"
    cp /etc/resolv.conf "$ROOT/etc/resolv.conf"
    # No service of any package starts inside the root.
    printf '#!/bin/sh\nexit 101\n' >"$ROOT/usr/sbin/policy-rc.d"
    chmod +x "$ROOT/usr/sbin/policy-rc.d"
    root_mount proc -t proc proc || return 1
    root_mount sys -t sysfs sys || return 1
    root_mount dev --bind /dev || return 1
    root_mount dev/pts --bind /dev/pts || return 1
    # Shared memory of its own: Wayland clients hand their pictures to the compositor there.
    root_mount dev/shm -t tmpfs -o mode=1777 tmpfs || return 1
    if [ -n "$cache" ]; then
        root_mount var/cache/apt/archives --bind "$cache" || return 1
    fi
    return 0
}

# root_mount PATH MOUNT-ARGS...: mounts onto PATH inside the root and remembers it.
root_mount() {
    local target=$ROOT/$1
    shift
    mkdir -p "$target"
    mount "$@" "$target" || {
        echo "mounting $target failed" >&2
        return 1
    }
    ROOT_MOUNTS+=("$target")
}

# in_root COMMAND...: runs a command inside the root as root, with a clean environment but for
# the settings of how builds and tests run (how many jobs, which preset), which reach the
# builds inside as they would reach them here.
in_root() {
    local passed=() name
    for name in CMAKE_BUILD_PARALLEL_LEVEL CTEST_PARALLEL_LEVEL MAKEFLAGS FLUMO_PRESET \
        FLUMO_SANITIZERS FLUMO_ARM64; do
        [ -z "${!name:-}" ] || passed+=("$name=${!name}")
    done
    chroot "$ROOT" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "${passed[@]}" "$@"
}

# root_apt_update: reads the root's package lists. An unstable archive whose Release file has
# passed its Valid-Until date is read all the same, inside this root only, and said so.
root_apt_update() {
    local log=$ROOT/tmp/apt-update.log
    if in_root apt-get update >"$log" 2>&1 && ! grep -q '^[WE]:' "$log"; then
        return 0
    fi
    if [ "$ROOT_CODENAME" = sid ] && grep -qi 'no longer valid\|expired' "$log"; then
        echo "     note: unstable's Release file is past its Valid-Until date;" \
            "this root alone reads it anyway (Acquire::Check-Valid-Until false)"
        echo 'Acquire::Check-Valid-Until "false";' >"$ROOT/etc/apt/apt.conf.d/99valid-until"
        in_root apt-get update >"$log" 2>&1 && ! grep -q '^E:' "$log" && return 0
    fi
    cat "$log" >&2
    return 1
}

# root_install PACKAGE...: installs Debian packages inside the root, without recommends. Another
# root of the same release may hold the shared download folder for a while: it waits for it.
root_install() {
    local log=$ROOT/tmp/apt-install.log
    apt_waiting "$log" in_root apt-get install -y -q --no-install-recommends \
        -o DPkg::Lock::Timeout=300 "$@" && return 0
    tail -n 20 "$log" >&2
    return 1
}

# root_copy_sources FOLDER: copies the work tree of the current folder into FOLDER inside the
# root: its tracked and new files, not what git ignores (the build folders) nor git's own; a
# tracked file deleted from the work tree is passed over.
root_copy_sources() {
    mkdir -p "$ROOT/$1" || return 1
    git ls-files -z --cached --others --exclude-standard \
        | tar --null --no-recursion --ignore-failed-read -T - -cf - \
        | tar -xf - --no-same-owner -C "$ROOT/$1"
}

# root_remove: ends whatever still runs inside the root, unmounts, and deletes the folder.
# FLUMO_KEEP_ROOT=1 leaves the folder for a look afterwards.
root_remove() {
    [ -n "$ROOT" ] || return 0
    local proc i
    for proc in /proc/[0-9]*; do
        [ "$(readlink "$proc/root" 2>/dev/null)" = "$ROOT" ] && kill -9 "${proc#/proc/}" 2>/dev/null
    done
    for ((i = ${#ROOT_MOUNTS[@]} - 1; i >= 0; i--)); do
        umount "${ROOT_MOUNTS[i]}" 2>/dev/null || umount -l "${ROOT_MOUNTS[i]}"
    done
    ROOT_MOUNTS=()
    if [ "${FLUMO_KEEP_ROOT:-0}" = 1 ]; then
        echo "     the root is kept in $ROOT"
    else
        rm -rf --one-file-system "$ROOT"
    fi
    ROOT=
}
