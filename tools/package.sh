#!/usr/bin/env bash
# Sets up what is missing, builds the Debian package of the game for the Debian release this
# system runs and prints its path: build/package/flumo_1.0.0+deb12_amd64.deb on Debian 12,
# flumo_1.0.0+deb13_amd64.deb on Debian 13 (the release in the version, as backports do, so that
# both packages can sit side by side). The package puts the game in /usr/games, as Debian does for
# games. The game is compiled and linked with Debian's build flags with every hardening feature
# (dpkg-buildflags, DEB_BUILD_MAINT_OPTIONS=hardening=+all plus whatever the caller sets there):
# stack protector, fortify, read-only relocations bound at start, PIE, stack clash and
# control-flow protection. Warnings are not errors in this build, so that a newer compiler's new
# warning does not stop a player from making the package.
#
#   tools/package.sh [--arm64]
#
# --arm64 cross-builds the package for 64-bit ARM (flumo_1.0.0+deb12_arm64.deb in
# build/package-arm64) with Debian's flags for arm64, which it installs what it needs for first
# (tools/install_deps.sh --arm64).
#
# The package is the same, byte for byte, whatever the folder, the time, the time zone, the locale
# or the files' times of the checkout it is built from (reproducible-builds.org). Its one date is
# the commit's, or SOURCE_DATE_EPOCH when the caller sets it, as Debian's builders do: the resource
# compiler writes it as every picture's time, and every file in the package carries it. The
# compiler maps the checkout's folder to "." in file names (__FILE__ in asserts, debug paths), and
# the build starts clean, so that nothing of an earlier build with another date is reused.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=package
if [ "${1:-}" = --arm64 ]; then
    preset=package-arm64
    # dpkg's tools then give the flags and look up the libraries of the arm64 system.
    export DEB_HOST_ARCH=arm64
    bash tools/install_deps.sh --arm64
else
    bash tools/install_deps.sh
fi

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    if ! SOURCE_DATE_EPOCH=$(git -c safe.directory="$PWD" log -1 --format=%ct 2>/dev/null); then
        # Sources without git's history (an unpacked archive): their newest file, which moves
        # with the files' times.
        SOURCE_DATE_EPOCH=$(find . -path ./build -prune -o -type f -printf '%Ts\n' | sort -n | tail -n 1)
        echo "tools/package.sh: no git checkout here: the package's date is the newest source" \
            "file's, $SOURCE_DATE_EPOCH; set SOURCE_DATE_EPOCH for one that does not move" >&2
    fi
fi
[[ $SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]] || {
    echo "tools/package.sh: SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH is no number of seconds" >&2
    exit 1
}
export SOURCE_DATE_EPOCH
# The tools' messages, sort orders and dates the same everywhere.
export LC_ALL=C.UTF-8 TZ=UTC

export DEB_BUILD_MAINT_OPTIONS="hardening=+all${DEB_BUILD_MAINT_OPTIONS:+ $DEB_BUILD_MAINT_OPTIONS}"
# CMake reads no CPPFLAGS: the preprocessor's flags (fortify) go with the compiler's.
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
# Debian 12's dpkg-buildflags knows neither stack clash nor control-flow protection, which its
# compiler has and Debian 13's flags carry: add them where the features are not known. On ARM the
# control-flow protection is branch protection (pointer authentication and branch targets).
features=$(dpkg-buildflags --query-features hardening)
grep -qx 'Feature: stackclash' <<<"$features" || cxxflags+=" -fstack-clash-protection"
if ! grep -qx 'Feature: branch' <<<"$features"; then
    case ${DEB_HOST_ARCH:-$(dpkg --print-architecture)} in
        arm64) cxxflags+=" -mbranch-protection=standard" ;;
        *) cxxflags+=" -fcf-protection" ;;
    esac
fi
# Debian's flags name the checkout's folder, to be mapped to ".", in one word, which CMake's flags
# would split at a blank in the folder's name: the package preset maps it itself
# (FLUMO_MAP_SOURCE_DIR), whatever the name and whether or not the caller turned Debian's off.
cxxflags=${cxxflags//"-ffile-prefix-map=$PWD=."/}
cxxflags=${cxxflags//"-fdebug-prefix-map=$PWD=."/}

cmake --preset "$preset" --fresh -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags"
cmake --build --preset "$preset" --clean-first
cd "build/$preset"
cpack -G DEB | tee cpack.log
sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' cpack.log
