# shellcheck shell=bash
# What every phase of the Windows proof starts with. A phase is run by ctest in the proof's build
# folder (tools/release/check_windows.sh configures it), which it is given as its argument:
#   bash tests/windows/proof/PHASE.sh BUILD-FOLDER
# What one phase leaves for the next lies in files there, at the paths named here, never in a
# variable of the shell: the Wine prefix the game is installed in, the prefix's contents before
# the first install, the folder the game is installed in now; the logs go beside them. The
# game's own build, its installer and its zip are those of the windows preset (build/windows).
# Sourced, not run.
#
#   phase_begin NAME [WHAT...]
#       names the phase's checks ("Windows check (NAME)"), makes the run's folder and the folder
#       of the screenshots (FLUMO_CHECK_KEEP, else shots in the proof's build folder); then what
#       the phase needs, in this order: table, the snapshot tool of the ci build and the game's
#       geometry read from it (the build phase builds it); display, Xvfb with openbox; prefix,
#       the proof's Wine prefix (made by the prefix phase) for what follows
#   installed_folder            the Windows folder the game is installed in now
#   record_installed_folder FOLDER
#                               records that folder for the phases after this one
#   unix_path WINDOWS-PATH      the prefix's Unix path of a path on its drive C:
#   start_menu_link / desktop_link
#                               the file of the game's shortcut in the Start menu, on the desktop
#                               (nothing when there is none)
#
#   $root           the checkout                    $windows_build  the windows preset's build
#   $proof          the proof's build folder        $logs           the logs of every phase
#   $state          what the phases hand on         $installer      the installer the build made
#   $prefix         the Wine prefix of the install  $installed      C:\Program Files\FLUMO in it
# shellcheck disable=SC2034 # read by the phases that source this one
_phase_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/harness/harness.sh
source "$_phase_dir/../../harness/harness.sh"
root=$FLUMO_SOURCE
cd "$root" || exit 1

[ -n "${1:-}" ] || {
    echo "usage: bash ${BASH_SOURCE[1]:-PHASE.sh} BUILD-FOLDER (the Windows proof's, build/windows-proof)" >&2
    exit 2
}
proof=$(mkdir -p "$1" && cd "$1" && pwd) || exit 1
logs=$proof/logs
state=$proof/state
mkdir -p "$logs" "$state"
windows_build=$root/build/windows
installer=$windows_build/flumo-1.0.0-win64.exe
prefix=$proof/wine-check
installed="$prefix/drive_c/Program Files/FLUMO"
export FLUMO_CHECK_KEEP=${FLUMO_CHECK_KEEP:-$proof/shots}

phase_begin() {
    local name=$1 what
    shift
    if [[ " $* " == *" table "* ]]; then
        harness_begin "Windows check ($name)" "$root/build/${FLUMO_PRESET:-ci}"
        [ -x "$snapshot" ] || stop "the ci build has the snapshot tool ($snapshot)"
    else
        harness_begin "Windows check ($name)"
    fi
    for what in "$@"; do
        case $what in
        display)
            start_xvfb 1280x1024x24
            start_openbox
            ;;
        prefix)
            [ -f "$prefix/system.reg" ] ||
                stop "the Wine prefix of the install is there (made by the prefix phase: $prefix)"
            wine_prefix "$prefix"
            ;;
        esac
    done
}

record_installed_folder() { printf '%s\n' "$1" >"$state/installed-folder"; }
installed_folder() {
    if [ -s "$state/installed-folder" ]; then
        cat "$state/installed-folder"
    else
        echo 'C:\Program Files\FLUMO'
    fi
}

unix_path() {
    local path=${1#[Cc]:\\}
    echo "$prefix/drive_c/${path//\\//}"
}

start_menu_link() { find "$prefix/drive_c" -ipath '*/Start Menu/*' -iname 'FLUMO.lnk' -print -quit; }
desktop_link() { find "$prefix/drive_c/users" -ipath '*/Desktop/FLUMO.lnk' -print -quit; }
