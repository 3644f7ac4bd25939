#!/usr/bin/env bash
# The build a distribution makes, on a fresh Debian 12 root that has only the compiler, CMake,
# Ninja, Qt's development package and gettext: no GoogleTest, no Google Benchmark, and Qt Test's
# CMake files moved out of reach. With -DBUILD_TESTING=OFF the game configures, builds and installs
# into /usr/local without them, and builds neither a test, a benchmark nor the two drawing tools.
# Then the README's removal of that install leaves /usr/local as it was.
#   sudo tools/release/prove_packager_build.sh        (needs root and debootstrap; a few minutes)
# Extra configure arguments go in FLUMO_CONFIGURE_ARGS.
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=tools/release/release_root.sh
source "$source_dir/tools/release/release_root.sh"
# shellcheck source=tests/harness/checks.sh disable=SC1091
source "$source_dir/tests/harness/checks.sh"

[ "$(id -u)" = 0 ] || {
    echo "needs root (debootstrap and chroot)" >&2
    exit 77
}
root_tools || {
    echo "debootstrap could not be installed (tools/install_deps.sh --group release)" >&2
    exit 1
}

build=/src/flumo/build/release

not_installed() { ! in_root dpkg -s "$1" >/dev/null 2>&1; }
not_in_cache() { ! grep -E "^(GTest|GTEST|benchmark|Qt6Test)_" "$ROOT$build/CMakeCache.txt"; }
no_target() { ! grep -qx "$1" <<<"$built"; }
no_tests() { [ ! -e "$ROOT$build/CTestTestfile.cmake" ]; }
says_no_display() {
    local out status=0
    out=$(in_root /usr/local/bin/flumo 2>&1) || status=$?
    echo "     flumo with no display: exit $status: $out"
    [ "$status" = 1 ] && grep -q 'no display' <<<"$out"
}
answers_version() { [ "$(in_root /usr/local/bin/flumo --version)" = "FLUMO 1.0.0" ]; }

checks_name=prove_packager_build
trap root_remove EXIT
root_create 12 "/var/tmp/flumo-packager-build-$$" || stop "a fresh Debian 12 root"
root_apt_update || stop "apt-get update in the root"
root_install cmake ninja-build g++ qt6-base-dev gettext ||
    stop "the compiler, CMake, Ninja, Qt and gettext in the root"

for package in libgtest-dev libgmock-dev libbenchmark-dev; do
    check "$package is not installed" not_installed "$package"
done
# qt6-base-dev brings Qt Test's CMake package along; moved out of every folder CMake searches (a
# renamed folder beside it would still match Qt6Test*), a find_package that asks for it fails.
qt_test=$(cd "$ROOT" && find usr/lib -type d -path '*/cmake/Qt6Test' | head -n 1)
if [ -n "$qt_test" ]; then
    mkdir -p "$ROOT/root/hidden"
    mv "$ROOT/$qt_test" "$ROOT/root/hidden/"
    pass "qt6-base-dev's Qt6Test package moved from /$qt_test to /root/hidden"
else
    fail "qt6-base-dev brings no Qt6Test package to hide"
fi

(cd "$source_dir" && root_copy_sources src/flumo) || stop "the sources copied into the root"

# shellcheck disable=SC2086 # the extra arguments are words
if ! in_root cmake -S /src/flumo -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=OFF ${FLUMO_CONFIGURE_ARGS:-} >"$ROOT/tmp/configure.log" 2>&1; then
    stop "configure with -DBUILD_TESTING=OFF" "$ROOT/tmp/configure.log"
fi
pass "configure with -DBUILD_TESTING=OFF"
check "the configure never asked for GTest, benchmark or Qt6Test" not_in_cache

in_root nice cmake --build "$build" >"$ROOT/tmp/build.log" 2>&1 \
    || stop "build of everything the configure made" "$ROOT/tmp/build.log"
pass "build of everything the configure made"
built=$(in_root ninja -C "$build" -t targets all | sed -n 's/^\([^:]*\): .*/\1/p')
for target in picture_generator table_snapshot engine_tests tst_table_window engine_bench \
    tick_bench startup_table; do
    check "no target $target" no_target "$target"
done
check "ctest finds no test" no_tests

(cd "$ROOT/usr/local" && find . | LC_ALL=C sort) >"$ROOT/tmp/local.before"
in_root cmake --install "$build" >"$ROOT/tmp/install.log" 2>&1 \
    || stop "install into /usr/local" "$ROOT/tmp/install.log"
pass "install into /usr/local"
# The same files as the package's, under /usr/local instead of /usr.
check "installed files are the package's under /usr/local" diff -u \
    <(sed 's#^[0-7]* usr/#/usr/local/#' "$source_dir/tests/install/manifest.txt" | LC_ALL=C sort) \
    <(LC_ALL=C sort "$ROOT$build/install_manifest.txt")
check "the installed game answers --version" answers_version
check "with no display the installed game says so and exits 1" says_no_display

# The README's removal, as written there (sudo aside: this runs as root).
removal=$(awk '/^To remove it again/ { found = 1; next }
    found && /^    / { sub(/^    /, ""); print; block = 1; next }
    block { exit }' "$source_dir/README.md" | sed 's/\bsudo //g')
check "the README shows a removal" test -n "$removal"
while IFS= read -r line; do echo "     | $line"; done <<<"$removal"
in_root bash -c "cd /src/flumo && $removal" || fail "the README's removal ended with $?"
(cd "$ROOT/usr/local" && find . | LC_ALL=C sort) >"$ROOT/tmp/local.after"
check "after the README's removal /usr/local is as before the install" \
    diff -u "$ROOT/tmp/local.before" "$ROOT/tmp/local.after"

finish_checks prove_packager_build
