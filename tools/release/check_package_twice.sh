#!/usr/bin/env bash
# Proves that the Debian package builds the same twice: tools/package.sh, run in two checkouts of
# one commit, gives byte-identical .deb files although the two differ in all that must not matter:
#  - the folder (the second deeper, its names with a blank) and the time (one build after the
#    other);
#  - the time zone and the locale of the caller (UTC and C.UTF-8, then 14 hours east and C);
#  - the files' times: the second checkout's files are each moved to another time years back.
# Each package carries the commit's date on every file it holds, and no name of either folder.
# When Qt for Windows is built (tools/release/build_qt_windows.sh), the Windows preset's portable
# zip is built in both checkouts too, and the two zips must be the same. On any difference
# diffoscope (installed when missing, Debian's diffoscope-minimal) shows where the two part, and
# its log is kept.
#
#   tools/release/check_package_twice.sh
#
# The commit is this checkout's HEAD, with the changes to its tracked files when there are any
# (as git stash would keep them); files git does not track are not in it. Builds go to a
# temporary folder under $TMPDIR (/var/tmp by default), which goes at the end; the packages and
# diffoscope's log stay in $FLUMO_OUT (a new temporary folder by default). Runs as root or as a
# user with sudo (the packages tools/package.sh needs), from any checkout. Prints every check;
# exits non-zero when any fails.
set -uo pipefail

cd "$(dirname "$0")/../.." || exit 1
top=$PWD
# shellcheck source=tests/harness/checks.sh
source tests/harness/checks.sh
checks_name="Package reproducibility check"
# This check's own tools read and print times in UTC, in one language.
export TZ=UTC LC_ALL=C.UTF-8

command -v git >/dev/null || stop "git is not installed"
# A checkout of another user's (root's check of a player's checkout) is git's to read here too.
export GIT_CONFIG_COUNT=2 GIT_CONFIG_KEY_0=safe.directory GIT_CONFIG_VALUE_0=$top \
    GIT_CONFIG_KEY_1=safe.directory GIT_CONFIG_VALUE_1=$top/.git
git rev-parse --git-dir >/dev/null 2>&1 || stop "this folder is no git checkout: $top"
out=${FLUMO_OUT:-$(mktemp -d /tmp/flumo-package-twice.XXXXXX)}
mkdir -p "$out"
out=$(cd "$out" && pwd)
builds=$(mktemp -d "${TMPDIR:-/var/tmp}/flumo-package-twice.XXXXXX") || stop "a folder for the builds"
trap 'rm -rf "$builds"' EXIT

# The commit: HEAD, or one made of HEAD and the changes to its tracked files.
commit=$(git stash create 2>/dev/null)
[ -n "$commit" ] || commit=$(git rev-parse HEAD) || stop "the commit of $top"
epoch=$(git log -1 --format=%ct "$commit")
echo "     the commit $commit, of $(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S UTC') ($epoch)"
git status --porcelain --untracked-files=normal | grep -q '^??' \
    && echo "     note: files git does not track are not in it"

# checkout DIR: a checkout of the commit in DIR, with git's history as a player's clone has it.
checkout() {
    # git's own transport drops the settings above for the side that reads this checkout.
    mkdir -p "$1" && git init -q "$1" \
        && git -C "$1" fetch -q --upload-pack="git -c 'safe.directory=*' upload-pack" "$top" "$commit" \
        && git -C "$1" -c advice.detachedHead=false checkout -q FETCH_HEAD
}
# package DIR LOG ENV...: tools/package.sh in DIR with the caller's settings ENV; prints the
# package's path.
package() {
    local dir=$1 log=$2
    shift 2
    (cd "$dir" && env -u SOURCE_DATE_EPOCH "$@" bash tools/package.sh) >"$log" 2>&1 || return 1
    tail -n 1 "$log"
}

# windows_zip DIR LOG ENV...: the Windows preset's game and its portable zip, built in DIR with the
# caller's settings ENV (the game alone: the suites go into no zip); prints the zip's path.
windows_zip() {
    local dir=$1 log=$2
    shift 2
    (cd "$dir" && env -u SOURCE_DATE_EPOCH "$@" sh -c 'cmake --preset windows -DBUILD_TESTING=OFF \
        && cmake --build --preset windows && cd build/windows && cpack -G ZIP') >"$log" 2>&1 \
        && ls "$dir"/build/windows/flumo-*-win64.zip
}
windows=no
if ls /var/cache/flumo/qt-windows/*/.complete >/dev/null 2>&1 && command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
    windows=yes
else
    echo "     note: no Qt for Windows built here (tools/release/build_qt_windows.sh): no zip is built"
fi
# differ A B: diffoscope's account of how the files A and B differ, into $out/diffoscope-NAME.txt.
differ() {
    local report
    report=$out/diffoscope-$(basename "$1").txt
    if ! command -v diffoscope >/dev/null; then
        bash tools/install_deps.sh diffoscope-minimal >"$out/diffoscope-install.log" 2>&1 \
            || stop "installing diffoscope-minimal" "$out/diffoscope-install.log"
    fi
    diffoscope --text "$report" "$1" "$2" >/dev/null 2>&1
    echo "     diffoscope's log, $report, begins:"
    head -n 40 "$report" | sed 's/^/     /'
}

echo "== the first build: $builds/one/flumo, UTC, C.UTF-8"
first=$builds/one/flumo
checkout "$first" >"$out/checkout-one.log" 2>&1 || stop "a checkout of $commit" "$out/checkout-one.log"
deb_one=$(package "$first" "$out/package-one.log" TZ=UTC LANG=C.UTF-8 LC_ALL=C.UTF-8) \
    || stop "tools/package.sh in $first" "$out/package-one.log"
pass "tools/package.sh built $(basename "$deb_one") in $first"
if [ $windows = yes ]; then
    zip_one=$(windows_zip "$first" "$out/zip-one.log" TZ=UTC LANG=C.UTF-8 LC_ALL=C.UTF-8) \
        && pass "the Windows preset built $(basename "$zip_one") in $first" \
        || stop "the Windows zip in $first" "$out/zip-one.log"
fi

echo "== the second build: another folder, later, 14 hours east, the C locale, moved file times"
second="$builds/a second place/with blanks/flumo"
checkout "$second" >"$out/checkout-two.log" 2>&1 || stop "a checkout of $commit" "$out/checkout-two.log"
# Every file of the checkout to a time of its own, between three and five years back.
now=$(date +%s)
i=0
while IFS= read -r -d '' file; do
    i=$((i + 1))
    touch -h -d "@$((now - 94608000 - i * 86400 % 63072000 - i))" "$file"
done < <(find "$second" -path "$second/.git" -prune -o -print0)
echo "     $i paths of the checkout moved back, $(stat -c %y "$second/CMakeLists.txt" | cut -d. -f1) for CMakeLists.txt"
deb_two=$(package "$second" "$out/package-two.log" TZ=XYZ-14 LANG=C LC_ALL=C) \
    || stop "tools/package.sh in $second" "$out/package-two.log"
pass "tools/package.sh built $(basename "$deb_two") in $second"
if [ $windows = yes ]; then
    zip_two=$(windows_zip "$second" "$out/zip-two.log" TZ=XYZ-14 LANG=C LC_ALL=C) \
        && pass "the Windows preset built $(basename "$zip_two") in $second" \
        || stop "the Windows zip in $second" "$out/zip-two.log"
fi

cp "$deb_one" "$out/one.deb" && cp "$deb_two" "$out/two.deb" || stop "copying the packages to $out"
sum_one=$(sha256sum "$out/one.deb" | cut -d' ' -f1)
sum_two=$(sha256sum "$out/two.deb" | cut -d' ' -f1)
echo "     sha256 $sum_one  the first"
echo "     sha256 $sum_two  the second"

echo "== what each package holds"
for deb in "$out/one.deb" "$out/two.deb"; do
    name=$(basename "$deb" .deb)
    # Every member of the package and every file in it, with its time in seconds.
    others=$(ar tv "$deb" | awk -v e="$(date -u -d "@$epoch" '+%b %-d %H:%M %Y')" \
        '$4 " " $5 " " $6 " " $7 != e { print " " $8 }')
    others+=$(dpkg-deb --fsys-tarfile "$deb" | tar -tv --full-time \
        | awk -v e="$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')" '$4 " " $5 != e { print " " $6 }')
    others+=$(dpkg-deb --ctrl-tarfile "$deb" | tar -tv --full-time \
        | awk -v e="$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')" '$4 " " $5 != e { print " control:" $6 }')
    [ -z "$others" ] && pass "$name: every member and every file carries the commit's date" \
        || fail "$name: not of the commit's date:$(echo "$others" | head -n 5 | tr '\n' ' ')"
    unpacked=$builds/unpacked-$name
    mkdir -p "$unpacked" && dpkg-deb -x "$deb" "$unpacked" || stop "unpacking $deb"
    paths=$(grep -rlF -e "$builds" -e "$first" -e "$second" "$unpacked" | sed "s#^$unpacked##")
    [ -z "$paths" ] && pass "$name: no file names a build folder" \
        || fail "$name: a build folder is named in$(echo "$paths" | tr '\n' ' ')"
done

echo "== the two packages"
if [ "$sum_one" = "$sum_two" ]; then
    pass "the two packages are the same, byte for byte"
else
    fail "the two packages differ"
    differ "$out/one.deb" "$out/two.deb"
fi
if [ $windows = yes ]; then
    cp "$zip_one" "$out/one.zip" && cp "$zip_two" "$out/two.zip" || stop "copying the zips to $out"
    echo "     sha256 $(sha256sum "$out/one.zip" | cut -d' ' -f1)  the first zip"
    echo "     sha256 $(sha256sum "$out/two.zip" | cut -d' ' -f1)  the second zip"
    if cmp -s "$out/one.zip" "$out/two.zip"; then
        pass "the two Windows zips are the same, byte for byte"
    else
        fail "the two Windows zips differ"
        differ "$out/one.zip" "$out/two.zip"
    fi
fi

finish_checks "Package reproducibility check"
