#!/usr/bin/env bash
# Installs the Debian packages that FLUMO needs, when any is missing, from the groups of
# tools/packages.txt: those named with --group (repeated for more than one), or by default
# everything the test command needs (build, test and windows). Packages given as arguments are
# installed as well (a check's own tools). Does nothing when all of them are there; uses sudo when
# not run as root; installs without recommends. apt's progress shows as it goes.
#
#   tools/install_deps.sh [--group NAME]... [--arm64] [PACKAGE]...
#
# --arm64 adds the arm64 group to the others (the cross compiler, Debian's arm64 Qt and test
# libraries and qemu-user), with arm64 as a foreign architecture of dpkg; nothing of it is
# installed otherwise.
set -euo pipefail
# shellcheck source=tools/apt_wait.sh
source "$(dirname "$0")/apt_wait.sh"
list=$(dirname "$0")/packages.txt

groups=()
extra=()
arm64=0
while [ $# -gt 0 ]; do
    case $1 in
        --group)
            [ $# -ge 2 ] || {
                echo "--group needs a group's name" >&2
                exit 2
            }
            groups+=("$2")
            shift 2
            ;;
        --group=*)
            groups+=("${1#--group=}")
            shift
            ;;
        --arm64)
            arm64=1
            shift
            ;;
        -*)
            echo "unknown option $1 (tools/install_deps.sh [--group NAME]... [--arm64] [PACKAGE]...)" >&2
            exit 2
            ;;
        *)
            extra+=("$1")
            shift
            ;;
    esac
done
[ ${#groups[@]} -gt 0 ] || groups=(build test windows)
[ "$arm64" -eq 0 ] || groups+=(arm64)
for group in "${groups[@]}"; do
    [[ $group =~ ^[a-z0-9][a-z0-9-]*$ ]] || {
        echo "'$group' is no group's name (small letters, digits and hyphens)" >&2
        exit 2
    }
done

packages=()
for group in "${groups[@]}"; do
    # The group's lines without their comments.
    mapfile -t words < <(sed -n "s/#.*//; s/^$group:\(.*\)/\1/p" "$list" | tr -s ' \t' '\n' | grep .)
    if [ ${#words[@]} -eq 0 ]; then
        echo "tools/packages.txt has no group '$group' (it has: $(sed -n 's/^\([a-z0-9-]*\):.*/\1/p' \
            "$list" | sort -u | paste -sd ' '))" >&2
        exit 2
    fi
    packages+=("${words[@]}")
done
packages+=("${extra[@]}")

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
# The arm64 group's packages are arm64's own, which dpkg takes once it knows the architecture.
if [[ " ${groups[*]} " == *" arm64 "* ]] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
    "${sudo[@]}" dpkg --add-architecture arm64
fi
"${sudo[@]}" apt-get update -qq
log=$(mktemp)
if FLUMO_APT_SHOW=1 apt_waiting "$log" "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"; then
    rm -f "$log"
    exit 0
fi
rm -f "$log"
exit 1
