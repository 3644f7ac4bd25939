#!/usr/bin/env bash
# Installs the Debian packages that FLUMO needs to build, test and run, when any is missing.
# Does nothing when all of them are there; uses sudo when not run as root. Packages given as
# arguments are installed as well (a check's own tools). apt's progress shows as it goes.
set -euo pipefail
# shellcheck source=tools/apt_wait.sh
source "$(dirname "$0")/apt_wait.sh"

packages=(
    cmake ninja-build g++ git
    qt6-base-dev libgl-dev fonts-dejavu-core
    libgtest-dev libgmock-dev libbenchmark-dev
    clang-format
    desktop-file-utils appstream mandoc
    dpkg-dev file
    # The checks that run the game on a display (ctest -L desktop and the display tests).
    xvfb xauth openbox xdotool x11-utils imagemagick strace dbus-daemon python3
    weston qt6-wayland sway wtype grim
    # The keys on other layouts (setxkbmap), and a screen reader's view through AT-SPI.
    x11-xkb-utils python3-gi gir1.2-atspi-2.0 at-spi2-core
    # System Info's registry layer is built for Windows and run under Wine.
    g++-mingw-w64-x86-64-posix wine wine64
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
"${sudo[@]}" apt-get update -qq
log=$(mktemp)
if FLUMO_APT_SHOW=1 apt_waiting "$log" "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"; then
    rm -f "$log"
    exit 0
fi
rm -f "$log"
exit 1
