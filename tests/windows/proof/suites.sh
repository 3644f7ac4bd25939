#!/usr/bin/env bash
# The engine and UI suites of the Windows build, and the registry test, pass under Wine.
set -uo pipefail
# shellcheck source=tests/windows/proof/phase.sh
source "$(dirname "$0")/phase.sh"
phase_begin suites display

echo "== suites under Wine"
# The suites run in the build folder's own prefix (cmake/wine_run.sh).
wine_prefix "$windows_build/wineprefix"
began=$(date +%s)
if ctest --preset windows >"$logs/ctest.log" 2>&1; then
    pass "engine and UI suites under Wine: $(grep 'tests passed' "$logs/ctest.log") ($(($(date +%s) - began)) s)"
else
    grep -E 'tests passed|Failed|\*\*\*' "$logs/ctest.log" | head -n 20
    fail "engine and UI suites under Wine"
fi
{ cmake -S tests/windows -B build/windows-registry -G Ninja \
    --toolchain "$root/cmake/mingw-w64-x86_64.cmake" &&
    cmake --build build/windows-registry &&
    ctest --test-dir build/windows-registry -V; } >"$logs/registry.log" 2>&1
check "the registry test passes under Wine ($(grep -c '^1: ok ' "$logs/registry.log" 2>/dev/null || true) registry set-ups)" \
    grep -q '100% tests passed' "$logs/registry.log"
finish_checks "$checks_name"
