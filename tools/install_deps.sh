#!/usr/bin/env bash
# Installs the Debian packages that FLUMO needs to build, test and run, when any is missing.
# Does nothing when all of them are there; uses sudo when not run as root. Packages given as
# arguments are installed as well (a check's own tools).
set -euo pipefail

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
# Another system sharing the download folder (a test root of the same release) may hold it for a
# while: wait for it rather than fail.
for _ in $(seq 60); do
    if out=$("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}" 2>&1); then
        exit 0
    fi
    grep -q 'Could not get lock /var/cache/apt/archives' <<<"$out" || break
    sleep 10
done
echo "$out" >&2
exit 1
