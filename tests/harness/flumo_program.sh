# shellcheck shell=bash
# Where the check scripts find the game: one build folder for all of them. Sourced, not run.
#
#   flumo_build_dir [DIR] [TARGET...]   prints the build folder to check: DIR when given (ctest
#                                       passes its own), else build/$FLUMO_PRESET (default ci),
#                                       configured and built for the targets (default flumo)
#   flumo_install BUILD DEST            installs that build into DEST as a player's copy would be
#                                       installed, and prints the path of the installed game
#   FLUMO_INSTALLED                     the targets that an install needs built besides flumo
#
# Both print what went wrong on standard error and return non-zero when they fail.

# shellcheck disable=SC2034 # read by the scripts that source this one
FLUMO_INSTALLED=(flumo flumo_desktop_docs flumo_desktop_translations)
FLUMO_SOURCE=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

flumo_build_dir() {
    local dir=${1:-}
    shift || true
    local targets=("$@")
    [ ${#targets[@]} -gt 0 ] || targets=(flumo)
    if [ -n "$dir" ]; then
        (cd "$dir" 2>/dev/null && pwd) || {
            echo "no build folder $dir" >&2
            return 1
        }
        return 0
    fi
    local preset=${FLUMO_PRESET:-ci}
    local log
    log=$(mktemp)
    if ! (cd "$FLUMO_SOURCE" && cmake --preset "$preset" && nice cmake --build --preset "$preset" \
        --target "${targets[@]}") >"$log" 2>&1; then
        tail -n 20 "$log" >&2
        rm -f "$log"
        echo "building ${targets[*]} in the $preset preset failed" >&2
        return 1
    fi
    rm -f "$log"
    echo "$FLUMO_SOURCE/build/$preset"
}

flumo_install() {
    local build=$1 dest=$2 game
    if ! cmake --install "$build" --prefix "$dest" >"$dest.install.log" 2>&1; then
        tail -n 20 "$dest.install.log" >&2
        rm -f "$dest.install.log"
        echo "cmake --install $build failed" >&2
        return 1
    fi
    rm -f "$dest.install.log"
    game=$(find "$dest" -type f -name flumo -perm -u+x -print -quit)
    [ -n "$game" ] || {
        echo "the install of $build holds no flumo program" >&2
        return 1
    }
    echo "$game"
}
