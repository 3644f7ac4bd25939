#!/usr/bin/env bash
# Sets up what is missing, then checks the formatting, builds everything with warnings as errors
# and runs every test; then the whole suite again under AddressSanitizer and UBSan.
# FLUMO_SANITIZERS=0 stops after the first half. FLUMO_ARM64=1 also builds the game and its tests
# for arm64 and runs them under qemu-user (installing what that needs) before the sanitizer half.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
bash tools/install_deps.sh
bash tools/check_format.sh

cmake --preset ci
cmake --build --preset ci
ctest --preset ci

# System Info's registry lookups on Windows: built with MinGW, run under Wine without a display.
cmake -S tests/windows -B build/windows-registry -G Ninja --toolchain "$PWD/cmake/mingw-w64-x86_64.cmake"
cmake --build build/windows-registry
ctest --test-dir build/windows-registry --output-on-failure

# The same game on 64-bit ARM: cross-built, every suite but the display proofs under qemu-user.
if [ "${FLUMO_ARM64:-0}" = 1 ]; then
    bash tools/install_deps.sh --arm64
    cmake --preset arm64
    cmake --build --preset arm64
    ctest --preset arm64
fi

[ "${FLUMO_SANITIZERS:-1}" = 0 ] && exit 0
cmake --preset asan
cmake --build --preset asan
ctest --preset asan
