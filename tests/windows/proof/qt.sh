#!/usr/bin/env bash
# Qt for Windows, built from Debian's source or reused from its cache
# (tools/release/build_qt_windows.sh).
set -uo pipefail
# shellcheck source=tests/windows/proof/phase.sh
source "$(dirname "$0")/phase.sh"
phase_begin qt

echo "== Qt for Windows"
began=$(date +%s)
tools/release/build_qt_windows.sh >"$logs/qt.log" 2>&1 || stop "Qt for Windows is built" "$logs/qt.log"
sed 's/^/     /' "$logs/qt.log"
pass "Qt for Windows in $(tail -n 1 "$logs/qt.log") ($(($(date +%s) - began)) s)"
finish_checks "$checks_name"
