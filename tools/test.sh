#!/usr/bin/env bash
# Sets up what is missing, then checks the formatting, builds everything with warnings as errors
# and runs every test; then the whole suite again under AddressSanitizer and UBSan.
# FLUMO_SANITIZERS=0 stops after the first half.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
bash tools/install_deps.sh
bash tools/check_format.sh

cmake --preset ci
cmake --build --preset ci
ctest --preset ci

[ "${FLUMO_SANITIZERS:-1}" = 0 ] && exit 0
cmake --preset asan
cmake --build --preset asan
ctest --preset asan
