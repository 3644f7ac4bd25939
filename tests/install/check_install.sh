#!/usr/bin/env bash
# Checks of the installed game, as a user or a distribution sees it.
#   check_install.sh install  CMAKE BUILD_DIR DESTDIR   installs BUILD_DIR under DESTDIR, prefix /usr
#   check_install.sh CHECK    DESTDIR [ARG]       runs one check on what was installed there
#   check_install.sh options  DESTDIR VERSION [EMULATOR...]
#                                                 a game built for another processor runs under
#                                                 the EMULATOR command (qemu-user for arm64)
# Each check prints what it found and exits non-zero on a fault.
set -euo pipefail

check=$1
id=io.github.flumogame.flumo

# shellcheck source=tests/harness/checks.sh
source "$(dirname "$0")/../harness/checks.sh"
checks_name="install check $check"

# Runs a validator that must report nothing at all, not even a hint.
silent() {
    local out
    out=$("$@" 2>&1) || stop "$* exited with $?: $out"
    [ -z "$out" ] || stop "$* reported: $out"
    echo "clean: $*"
}

# Runs appstreamcli's validator (validate, or the command given) in its machine-readable form and
# fails on its exit status or on any finding, pedantic ones too. The finding lines are read, never
# the success line, whose words and symbols follow the locale. One finding is taken on AppStream
# before 1.0 alone: it does not know the <developer> block that software centres read today (its
# <developer_name> is what 1.0 flags as deprecated).
appstream() {
    local target=$1 command=${2:-validate} out findings version
    out=$(appstreamcli "$command" --pedantic --no-net --format=yaml "$target" 2>&1) ||
        stop "appstreamcli $command exited with $?: $out"
    # AppStream 1.x prints no report at all for a clean file; 0.16 a report without issues.
    [ -z "$out" ] || grep -q '^Validator: ' <<<"$out" ||
        stop "appstreamcli $command printed no report that is read here: $out"
    # One line per finding: severity, tag and hint.
    findings=$(awk '
        /^- tag: / { if (tag != "") print severity, tag, hint; tag = $3; severity = ""; hint = "" }
        /^  severity: / { severity = $2 }
        /^  hint: / { hint = substr($0, index($0, ":") + 2) }
        END { if (tag != "") print severity, tag, hint }' <<<"$out")
    if grep -q '^Issues:' <<<"$out" && [ -z "$findings" ]; then
        stop "appstreamcli $command reported findings in a form not read here: $out"
    fi
    version=$(appstreamcli --version | sed -n 's/^[^0-9]*\([0-9][0-9.]*\)$/\1/p')
    if [[ $version == 0.* ]] && grep -qx 'info unknown-tag developer' <<<"$findings"; then
        findings=$(grep -vx 'info unknown-tag developer' <<<"$findings" || true)
        echo "taken: AppStream $version does not know <developer> (info unknown-tag developer)"
    fi
    [ -z "$findings" ] || stop "appstreamcli $command on $target found: $findings"
    echo "clean: appstreamcli $command --pedantic --no-net (AppStream $version) $target"
}

case $check in
install)
    cmake=$2 build=$3 root=$4
    rm -rf "$root"
    DESTDIR=$root "$cmake" --install "$build" --prefix /usr
    ;;

manifest)
    # Every file we mean to ship and nothing else, with its permissions.
    root=$2 manifest=$3
    diff -u "$manifest" <(cd "$root" && find . ! -type d -printf '%m %P\n' | LC_ALL=C sort -k2) ||
        stop "the installed tree differs from $manifest (- expected, + installed)"
    while read -r _ dir; do
        [ "$(stat -c %a "$root/$dir")" = 755 ] || stop "folder $dir is not 755"
    done < <(cd "$root" && find . -mindepth 1 -type d -printf '%m %P\n')
    echo "installed tree matches $manifest"
    ;;

desktop-entry)
    root=$2
    entry=$root/usr/share/applications/$id.desktop
    silent desktop-file-validate "$entry"
    # The entry must start the installed program and name an installed icon.
    exec_line=$(sed -n 's/^Exec=//p' "$entry")
    [ -x "$root/usr/bin/$exec_line" ] || stop "Exec=$exec_line is not the installed program"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ -f "$root/usr/share/icons/hicolor/48x48/apps/$icon.png" ] ||
        stop "Icon=$icon is not an installed icon"
    echo "Exec and Icon name the installed program and icon"
    ;;

metainfo)
    root=$2
    appstream "$root/usr/share/metainfo/$id.metainfo.xml"
    # The tree check also sees that the launchable desktop entry is installed beside it.
    appstream "$root/usr" validate-tree
    ;;

keywords)
    # A software centre and a menu search find the game by the same words.
    root=$2
    entry_words=$(sed -n 's/^Keywords=//p' "$root/usr/share/applications/$id.desktop" |
        tr ';' '\n' | sed '/^$/d' | LC_ALL=C sort)
    metainfo_words=$(sed -n 's|^ *<keyword>\(.*\)</keyword>$|\1|p' \
        "$root/usr/share/metainfo/$id.metainfo.xml" | LC_ALL=C sort)
    [ -n "$entry_words" ] || stop "the desktop entry has no keywords"
    diff -u <(echo "$entry_words") <(echo "$metainfo_words") ||
        stop "the keywords differ (- desktop entry, + metainfo)"
    echo "the desktop entry and the metainfo share the keywords: $(paste -sd " " <<<"$entry_words")"
    ;;

translations)
    # Every language of LINGUAS reaches both installed files: the entry's generic name, comment and
    # keywords, and the AppStream summary, each paragraph of the description, each keyword and
    # each screenshot's caption. In each language the entry and the AppStream data share their
    # keywords, as they do in English.
    root=$2 linguas=$3
    entry=$root/usr/share/applications/$id.desktop
    metainfo=$root/usr/share/metainfo/$id.metainfo.xml
    # The AppStream texts of one language (none: the English ones), one line each: what it is and
    # the text.
    appstream_texts() {
        python3 - "$metainfo" "$1" <<'PY'
import sys
import xml.etree.ElementTree as tree
lang_attr = "{http://www.w3.org/XML/1998/namespace}lang"
component = tree.parse(sys.argv[1]).getroot()
language = sys.argv[2] or None
for kind, path in (("summary", "summary"), ("paragraph", "description/p"),
                   ("keyword", "keywords/keyword"), ("caption", "screenshots/screenshot/caption")):
    for element in component.findall(path):
        # gettext before 0.22 writes pt_BR, as LINGUAS has it; later ones BCP 47's pt-BR.
        if (element.get(lang_attr) or "").replace("-", "_") == (language or ""):
            print(kind, " ".join("".join(element.itertext()).split()))
PY
    }
    english=$(appstream_texts "")
    languages=$(sed '/^#/d; /^$/d' "$linguas")
    [ -n "$languages" ] || stop "$linguas lists no language"
    for language in $languages; do
        for key in GenericName Comment Keywords; do
            grep -q "^$key\[$language\]=." "$entry" ||
                stop "the desktop entry has no ${key}[$language]"
        done
        texts=$(appstream_texts "$language")
        diff -u <(cut -d' ' -f1 <<<"$english") <(cut -d' ' -f1 <<<"$texts") ||
            stop "the AppStream texts in $language are not those of English (- en, + $language)"
        entry_words=$(sed -n "s/^Keywords\[$language\]=//p" "$entry" | tr ';' '\n' | sed '/^$/d' |
            LC_ALL=C sort)
        metainfo_words=$(sed -n 's/^keyword //p' <<<"$texts" | LC_ALL=C sort)
        diff -u <(echo "$entry_words") <(echo "$metainfo_words") ||
            stop "the keywords in $language differ (- desktop entry, + metainfo)"
        echo "$language: the desktop entry's generic name, comment and keywords;" \
            "$(grep -c . <<<"$texts") AppStream texts, as in English"
    done
    ;;

appstream-listing)
    # A software centre finds the game in the installed metainfo folder. AppStream reads only the
    # system's folder, so the installed one is mounted over it in a private namespace.
    root=$2
    folder=$root/usr/share/metainfo
    unshare -r -m mount --bind "$folder" /usr/share/metainfo 2>/dev/null || {
        echo "no private mounts here: cannot show AppStream the installed folder"
        exit 77
    }
    out=$(unshare -r -m bash -c '
        mount --bind "$1" /usr/share/metainfo || exit
        cache=$(mktemp -d)
        trap "rm -rf $cache" EXIT
        appstreamcli what-provides --no-cache --cachepath "$cache" bin flumo' _ "$folder" 2>&1) ||
        stop "appstreamcli what-provides bin flumo: $out"
    grep -qx "Identifier: $id \[desktop-application\]" <<<"$out" ||
        stop "AppStream does not list $id: $out"
    echo "AppStream lists $id as the provider of the program flumo"
    ;;

versions)
    # Everything that names a version names this one, and the screenshots the AppStream data
    # points at, pinned to this version's tag, are in the source tree.
    root=$2 version=$3 source=$4
    share=$root/usr/share
    grep -q "<release version=\"$version\"" "$share/metainfo/$id.metainfo.xml" ||
        stop "the AppStream data has no release $version"
    zcat "$share/doc/flumo/changelog.gz" | head -n 1 | grep -q "^flumo ($version) " ||
        stop "the changelog does not start with $version"
    zcat "$share/man/man6/flumo.6.gz" | grep -q "^\.TH FLUMO 6 .* \"FLUMO $version\"" ||
        stop "the manual page's title does not name $version"
    tag_url=https://raw.githubusercontent.com/flumogame/flumo/v$version/
    images=$(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$share/metainfo/$id.metainfo.xml")
    [ -n "$images" ] || stop "the AppStream data shows no screenshot"
    for image in $images; do
        [ "${image#"$tag_url"}" != "$image" ] || stop "screenshot $image is not under $tag_url"
        [ -f "$source/${image#"$tag_url"}" ] || stop "screenshot $image is not in the source tree"
    done
    echo "the AppStream release, the changelog and the manual page name $version;" \
        "the screenshots are in the source tree"
    ;;

man-page)
    root=$2
    page=$root/usr/share/man/man6/flumo.6.gz
    gzip -t "$page" || stop "$page is not a whole gzip file"
    linted=0
    if command -v mandoc >/dev/null; then
        silent mandoc -T lint -W style "$page"
        linted=1
    fi
    if command -v groff >/dev/null; then
        silent bash -c 'zcat "$1" | groff -ww -z -man' _ "$page"
        linted=1
    fi
    [ $linted = 1 ] || stop "neither mandoc nor groff is installed"
    ;;

options)
    # Both options answer without a display and without Qt's platform variable.
    root=$2 version=$3
    emulator=("${@:4}")
    program=$root/usr/bin/flumo
    run() {
        (cd / && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
            ${emulator[@]+"${emulator[@]}"} "$program" "$@")
    }
    for args in "--version" "-style fusion --version" "--unknown --version"; do
        # shellcheck disable=SC2086 # the rows are words
        out=$(run $args 2>&1; echo "exit $?")
        expected=$(printf 'FLUMO %s\nexit 0' "$version")
        [ "$out" = "$expected" ] || stop "flumo $args printed: $out"
        echo "flumo $args: FLUMO $version, exit 0"
    done
    out=$(run --help 2>/dev/null) || stop "flumo --help exited with $?"
    [ -z "$(run --help 2>&1 >/dev/null)" ] || stop "flumo --help wrote to standard error"
    grep -q '^Usage: flumo ' <<<"$out" || stop "flumo --help shows no usage line: $out"
    grep -q -- '--version' <<<"$out" || stop "flumo --help does not mention --version: $out"
    echo "flumo --help: usage, exit 0"
    ;;

*)
    stop "unknown check $check"
    ;;
esac
