#!/usr/bin/env bash
# Runs the Wayland checks (tests/desktop/wayland_native.sh under Weston, then
# tests/desktop/wayland_seat.sh through sway's seat) on each Debian release a player may have,
# each in a fresh root made from this machine's archive: the source is copied in,
# tools/install_deps.sh installs the build's packages, weston, qt6-wayland and sway come from that
# release, and the game and the checks' programs are built there. Prints the checks' own lines per release, then one line each:
# passed or what FAILED, and the time it took.
# Usage: sudo tools/release/check_wayland_releases.sh [RELEASE...]   (default: 12 13 unstable)
# FLUMO_PRESET picks the build preset inside the roots (default ci). Needs root and debootstrap;
# exits 77 without them, 1 when a release failed.
set -uo pipefail

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
source "$source_dir/tests/harness/checks.sh"
source "$source_dir/tools/release/release_root.sh"
[ "$(id -u)" -eq 0 ] || skip "making a root needs root"
root_tools || stop "debootstrap is installed (tools/install_deps.sh --group release)"
releases=("$@")
[ ${#releases[@]} -gt 0 ] || releases=(12 13 unstable)

# install_deps: the set-up script inside the root. Another root of the same release may hold
# the shared download folder for a while: it waits for it, as root_install does.
install_deps() { apt_waiting "$ROOT/tmp/deps.log" in_root bash /src/tools/install_deps.sh; }

trap root_remove EXIT
summary=()
for release in "${releases[@]}"; do
    started=$(date +%s)
    echo "== Debian $release"
    status=
    dir=/var/tmp/flumo-wayland-$release-$$
    if ! root_create "$release" "$dir" || ! root_apt_update; then
        status="FAILED: no root; "
    else
        (cd "$source_dir" && root_copy_sources src)
        if ! install_deps; then
            tail -n 15 "$ROOT/tmp/deps.log"
            status="FAILED: tools/install_deps.sh; "
        elif ! root_install weston qt6-wayland; then
            status="FAILED: installing weston and qt6-wayland; "
        else
            echo "     $(in_root dpkg-query -W -f='Qt ${Version}, ' qt6-wayland)$(in_root \
                dpkg-query -W -f='libwayland ${Version}, ' libwayland-client0)$(in_root \
                dpkg-query -W -f='Weston ${Version}' weston)"
            in_root env FLUMO_PRESET="${FLUMO_PRESET:-ci}" bash /src/tests/desktop/wayland_native.sh \
                || status+="FAILED: the Wayland check; "
            # The input check through sway's seat, on the same build.
            if ! root_install sway wtype grim imagemagick python3; then
                status+="FAILED: installing sway, wtype, grim; "
            else
                echo "     $(in_root dpkg-query -W -f='${Package} ${Version}, ' sway wtype grim)"
                in_root bash /src/tests/desktop/wayland_seat.sh /src/build/"${FLUMO_PRESET:-ci}" \
                    || status+="FAILED: the Wayland input check; "
            fi
        fi
    fi
    root_remove
    summary+=("Debian $release: ${status:-passed} in $(($(date +%s) - started)) s")
    [ -z "$status" ] || failures=$((failures + 1))
done
printf '%s\n' "${summary[@]}"
finish_checks "Wayland check on ${releases[*]}"
