#!/usr/bin/env bash
# A fresh Wine prefix, as a Windows installation has it: the system information tool where
# Windows keeps it and the two registry values that name it. Its registry keys, files and folders
# are noted for the uninstall phase to compare with.
set -uo pipefail
# shellcheck source=tests/windows/proof/phase.sh
source "$(dirname "$0")/phase.sh"
phase_begin prefix display

echo "== a fresh Wine prefix, as a Windows installation has it"
rm -f "$state/installed-folder"
wine_prefix "$prefix" fresh
msinfo_dir='C:\Program Files\Common Files\Microsoft Shared\MSInfo'
mkdir -p "$prefix/drive_c/Program Files/Common Files/Microsoft Shared/MSInfo"
cp "$prefix/drive_c/windows/system32/msinfo32.exe" \
    "$prefix/drive_c/Program Files/Common Files/Microsoft Shared/MSInfo/msinfo32.exe"
{ wine reg add 'HKLM\SOFTWARE\Microsoft\Shared Tools\MSInfo' /v Path /t REG_SZ \
    /d "$msinfo_dir\\msinfo32.exe" /f &&
    wine reg add 'HKLM\SOFTWARE\Microsoft\Shared Tools Location' /v MSInfo /t REG_SZ \
        /d "$msinfo_dir" /f; } >"$logs/msinfo.log" 2>&1 ||
    stop "the registry names the system information tool" "$logs/msinfo.log"
wine_settle
echo "     $msinfo_dir\\msinfo32.exe and its two registry values"

# shellcheck source=tests/windows/proof/installer.sh
source "$_phase_dir/installer.sh"
prefix_contents before
finish_checks "$checks_name"
