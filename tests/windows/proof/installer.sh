# shellcheck shell=bash
# The installer as a Windows player meets it, and what it leaves in the prefix: the entry in the
# list of programs, the installed files, the wizard driven by its keys (Return takes a page's
# default button, Escape cancels), the prefix's registry keys and files to compare before and
# after. Sourced after phase.sh by the phases that install, check the install or remove it.
#
#   prefix_contents NAME     the prefix's keys and files into $state/NAME.keys, $state/NAME.files
#   entry_value NAME / entry_checks FOLDER / size_checks FOLDER
#   wizard_over_install NAME / next_page NAME / setup_key WINDOW KEY / side_picture
#   install_listing          the files and folders of $installed with their sizes
# shellcheck disable=SC2317 # the waits and the checks run the functions they are given
# shellcheck disable=SC2154 # the paths are phase.sh's, $work and $started_pid the harness's

# The prefix's registry keys, files and folders, to compare before and after.
prefix_contents() {
    cat "$prefix"/*.reg | sed -n 's/^\(\[[^]]*\]\).*/\1/p' | sort -u >"$state/$1.keys"
    (cd "$prefix/drive_c" && find . -type f -o -type d | sort) >"$state/$1.files"
}

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\FLUMO'
# entry_value NAME: "TYPE DATA" of a value of the program's Uninstall entry, as reg shows it.
entry_value() {
    wine reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$1 *\(REG_[A-Z_]*\) *\(.*\)\$/\1 \2/p"
}
# entry_checks FOLDER: the Uninstall entry names the install in FOLDER (a Windows path) as the list
# of programs shows it: one line per value, its type and what it holds (@ stands for FOLDER).
entry_checks() {
    local folder=$1 name type wanted value
    while read -r name type wanted; do
        value=$(entry_value "$name")
        wanted=${wanted//@/$folder}
        check "the Uninstall entry's $name is $type: ${value#* }" test "$value" = "$type $wanted"
    done <<'VALUES'
DisplayName REG_SZ FLUMO
DisplayVersion REG_SZ 1.0.0
Publisher REG_SZ The FLUMO developers
DisplayIcon REG_SZ @\flumo.exe
InstallLocation REG_SZ @
UninstallString REG_SZ "@\Uninstall.exe"
QuietUninstallString REG_SZ "@\Uninstall.exe" /S
URLInfoAbout REG_SZ https://github.com/flumogame/flumo
NoModify REG_DWORD 0x1
NoRepair REG_DWORD 0x1
VALUES
}
# size_checks FOLDER: the entry's EstimatedSize (a REG_DWORD in KB) is the size of the installed
# files, to the few KB that rounding adds; no program or library carries debug sections.
size_checks() {
    local folder=$1 value kb estimated debug
    value=$(entry_value EstimatedSize)
    kb=$(($(find "$folder" -type f -printf '%s\n' | paste -sd+ | bc) / 1024))
    estimated=$((${value#REG_DWORD }))
    check "the Uninstall entry's EstimatedSize is REG_DWORD, the installed size: $estimated KB for $kb KB of files ($((kb / 1024)) MB)" \
        test "${value%% *}" = REG_DWORD -a "$estimated" -ge $((kb - 8)) -a "$estimated" -le $((kb + 8))
    debug=$(find "$folder" -type f \( -iname '*.dll' -o -iname '*.exe' \) ! -name Uninstall.exe \
        -exec sh -c 'x86_64-w64-mingw32-objdump -h "$1" | grep -q " \.debug_" && echo "${1##*/}"' _ {} \; |
        tr '\n' ' ')
    check "the installed programs and libraries are stripped: no debug sections${debug:+ (in: $debug)}" \
        test -z "$debug"
}
# The wizard's windows, its question boxes too, are all titled as the installer.
setup_windows() { xdotool search --onlyvisible --name '^FLUMO Setup$' 2>/dev/null; }
# new_setup_window WINDOW...: a window of the installer's that is none of those given.
new_setup_window() { setup_windows | grep -vxF "$(printf '%s\n' "$@")" | head -n 1; }
has_new_setup_window() { [ -n "$(new_setup_window "$@")" ]; }
# setup_key WINDOW KEY: presses a key in one of the installer's windows.
setup_key() {
    xdotool windowactivate --sync "$1" 2>/dev/null
    xdotool key "$2"
}
# page_shot NAME: the wizard's page as it shows now, into $work/page-NAME.png.
page_shot() { import -window "$wizard" "$work/page-$1.png" 2>/dev/null; }
page_changed() {
    page_shot now && ! compare -metric AE "$work/page-$1.png" "$work/page-now.png" null: 2>/dev/null
}
# next_page NAME: Return on the page shown, which is NAME, until another page shows.
next_page() { page_shot "$1" && setup_key "$wizard" Return && wait_for 20 page_changed "$1"; }
# The Welcome and the Finish page show the installer's side picture, dark blue, at their left.
side_picture() {
    local colour red blue
    page_shot side || return 1
    colour=$(convert "$work/page-side.png" \
        -format '%[fx:int(255*p{20,150}.r)] %[fx:int(255*p{20,150}.b)]' info:) || return 1
    read -r red blue <<<"$colour"
    [ "$red" -lt 60 ] && [ "$blue" -gt 90 ]
}
installer_ended() { ! kill -0 "$setup_pid" 2>/dev/null; }
# welcome_shown QUESTION: a window of the installer's other than the question box shows the
# Welcome page; sets $wizard.
welcome_shown() { wizard=$(new_setup_window "$1") && [ -n "$wizard" ] && side_picture; }
# wizard_over_install NAME: starts the installer over an installed FLUMO as a player does (its log
# NAME.log), answers Yes to removing the old version and waits for the wizard's Welcome page:
# sets $wizard. When the installer does not get there, the screen goes to $shots/NAME.png.
wizard_over_install() {
    local question
    start "$logs/$1.log" wine "$installer"
    setup_pid=$started_pid
    if ! question=$(x11_window '^FLUMO Setup$' 60 "$setup_pid"); then
        screenshot "$1"
        return 1
    fi
    echo "     the installer asks whether to remove the installed FLUMO: Yes"
    setup_key "$question" Return
    wait_for 30 welcome_shown "$question" || {
        screenshot "$1"
        echo "     the installer's windows now: $(setup_windows | tr '\n' ' ')(the question was $question)"
        return 1
    }
}
# The installed files and folders with their sizes, to compare.
install_listing() { (cd "$installed" 2>/dev/null && find . -mindepth 1 -printf '%P %s\n' | LC_ALL=C sort); }
