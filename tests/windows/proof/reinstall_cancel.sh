#!/usr/bin/env bash
# The installer run again over the install, as a player does: Yes to removing the installed FLUMO,
# then Return through the wizard's pages and Cancel on its last page before it installs. The old
# install stays whole and keeps its entry in the list of programs: the phases that install over
# it need it whole, and reinstall_kept starts it.
# shellcheck disable=SC2317 # the waits and the checks run the functions they are given
set -uo pipefail
# shellcheck source=tests/windows/proof/phase.sh
source "$(dirname "$0")/phase.sh"
phase_begin reinstall_cancel display prefix
# shellcheck source=tests/windows/proof/installer.sh
source "$_phase_dir/installer.sh"

echo "== the installer run again over the install: Yes to removing it, then Cancel"
# Cancelled on its last page before it installs: the old install stays whole and starts.
before=$(install_listing)
if wizard_over_install reinstall-cancelled; then
    pass "... then the wizard shows its Welcome page"
    if ! { next_page welcome && next_page licence && next_page folder; }; then
        fail "Return leads through the wizard to its Start Menu page"
    fi
    setup_key "$wizard" Escape
    if wait_for 20 has_new_setup_window "$wizard"; then
        echo "     Cancel on the Start Menu page; the installer asks whether to quit: Yes"
        setup_key "$(new_setup_window "$wizard")" Return
    fi
    wait_for 30 installer_ended
    check "the installer ends once cancelled" installer_ended
else
    fail "... then the wizard shows its Welcome page"
fi
# An installer left open by a failed step ends here, as a restart of Windows would end it.
installer_ended || wine_restart
wine_settle
after=$(install_listing)
# What follows needs the install: the wizard's run asks about it, the second install removes it.
require "the install cancelled after Yes leaves C:\\Program Files\\FLUMO whole: the $(grep -c . <<<"$before") files and folders as before (now $(grep -c . <<<"$after"))" \
    test -n "$before" -a "$before" = "$after"
check "... and its Uninstall entry: DisplayVersion $(entry_value DisplayVersion)" \
    test -n "$(entry_value DisplayVersion)"
finish_checks "$checks_name"
