#!/usr/bin/env bash
# Runs the test command, tools/test.sh, on another Debian release: in a fresh debootstrap root of
# that release (12, 13 or unstable) made from the archive this machine's apt uses, with a copy of
# this source tree (its files as they are now, without build folders). The set-up script installs
# what the root lacks, as on a new machine; the root is removed afterwards.
#   sudo tools/release/test_on_release.sh 13
# FLUMO_SANITIZERS=0 runs only the first half of the test command (warnings as errors, every
# test), not the sanitizer half; FLUMO_ARM64=1 adds the arm64 suites under qemu-user.
# CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL reach the builds and tests inside. Needs
# root and the archive; installs debootstrap when missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
release=${1:?usage: test_on_release.sh 12|13|unstable}
sanitizers=${FLUMO_SANITIZERS:-1}

if [ "$(id -u)" -ne 0 ]; then
    exec sudo env FLUMO_SANITIZERS="$sanitizers" ${FLUMO_ARM64:+FLUMO_ARM64="$FLUMO_ARM64"} \
        ${CMAKE_BUILD_PARALLEL_LEVEL:+CMAKE_BUILD_PARALLEL_LEVEL="$CMAKE_BUILD_PARALLEL_LEVEL"} \
        ${CTEST_PARALLEL_LEVEL:+CTEST_PARALLEL_LEVEL="$CTEST_PARALLEL_LEVEL"} bash "$0" "$@"
fi
# shellcheck source=tools/release/release_root.sh
source tools/release/release_root.sh
root_tools
started=$SECONDS
dir=$(mktemp -d /var/tmp/flumo-test-"$release"-XXXXXX)
trap root_remove EXIT
trap 'exit 130' INT TERM

step() { echo "=== $* ($((SECONDS - started)) s)"; }

step "a fresh root of Debian $release in $dir"
root_create "$release" "$dir"
root_apt_update

# The tree's files, tracked or new, but not what a build or git keeps; a git repository of its own
# inside, since the formatting check asks git for the files.
step "the source tree into /src"
root_copy_sources src
root_install git ca-certificates
in_root sh -c 'cd /src && git init -q && git add -A'

step "tools/test.sh inside (FLUMO_SANITIZERS=$sanitizers${FLUMO_ARM64:+ FLUMO_ARM64=$FLUMO_ARM64})"
status=0
in_root env QT_QPA_PLATFORM=offscreen FLUMO_SANITIZERS="$sanitizers" bash /src/tools/test.sh ||
    status=$?
# shellcheck disable=SC2016 # dpkg-query's own fields
in_root dpkg-query -W -f='${Package} ${Version}\n' qt6-base-dev g++ libgtest-dev cmake appstream |
    sed 's/^/versions: /' || true
if [ $status -ne 0 ]; then
    step "Debian $release: FAILED, tools/test.sh exited with $status"
    exit $status
fi
step "Debian $release: passed"
