# shellcheck shell=bash
# The wait for apt, shared by the set-up script and the fresh roots. Sourced, not run.
#
#   apt_waiting LOG COMMAND...
#       runs an apt-get command (or a script that runs one), its output in LOG and, when
#       FLUMO_APT_SHOW=1, on the terminal as well. Another system sharing the download folder
#       (a test root of the same release) may hold its lock for a while, which apt's own
#       DPkg::Lock::Timeout does not wait for: while the log says "Could not get lock", it waits
#       10 seconds and runs the command again, for 10 minutes at most. Returns the command's
#       status.
apt_waiting() {
    local log=$1 status
    shift
    for _ in $(seq 60); do
        status=0
        if [ "${FLUMO_APT_SHOW:-0}" = 1 ]; then
            (
                set -o pipefail
                "$@" 2>&1 | tee "$log"
            ) || status=$?
        else
            "$@" >"$log" 2>&1 || status=$?
        fi
        [ "$status" -eq 0 ] && return 0
        grep -q 'Could not get lock' "$log" || return "$status"
        echo "     apt's download folder is held by another system: waiting" >&2
        sleep 10
    done
    return "$status"
}
