#!/usr/bin/env bash
# The install's entry in Windows' list of programs: its values as the list shows them, and its
# size, that of the installed files, none of which carries debug sections.
set -uo pipefail
# shellcheck source=tests/windows/proof/phase.sh
source "$(dirname "$0")/phase.sh"
phase_begin program_list display prefix
# shellcheck source=tests/windows/proof/installer.sh
source "$_phase_dir/installer.sh"

echo "== the entry in the list of programs"
entry_checks 'C:\Program Files\FLUMO'
size_checks "$installed"
finish_checks "$checks_name"
