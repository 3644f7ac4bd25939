#!/usr/bin/env bash
# Checks of the translations of the menu entry and the AppStream data against their sources.
#   check_translations.sh template PO_DIR          the template holds the texts of the sources
#                                                  as they are now, and every catalogue is listed
#   check_translations.sh catalogue PO_DIR LANG    LANG's catalogue translates every text of
#                                                  the template, and nothing else
# Prints what it found and exits non-zero on a fault.
set -euo pipefail

check=$1 po=$2
# shellcheck source=tests/harness/checks.sh
source "$(dirname "$0")/../harness/checks.sh"
checks_name="translation check $check"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# msgcmp DEF REF: every text of REF is in DEF. Untranslated ones count, fuzzy matches do not.
same_texts() {
    msgcmp --no-fuzzy-matching --use-untranslated "$1" "$2" >"$work/msgcmp.log" 2>&1 &&
        msgcmp --no-fuzzy-matching --use-untranslated "$2" "$1" >>"$work/msgcmp.log" 2>&1
}

case $check in
template)
    bash "$po/extract.sh" "$work/fresh.pot"
    stale="$po/flumo.pot misses texts of the sources or holds old ones"
    same_texts "$po/flumo.pot" "$work/fresh.pot" ||
        stop "$stale (flumo-pot writes it again, flumo-update-po the catalogues)" "$work/msgcmp.log"
    texts=$(($(grep -c '^msgid ' "$work/fresh.pot") - 1))
    echo "$po/flumo.pot holds the $texts texts of the sources"
    languages=$(sed '/^#/d; /^$/d' "$po/LINGUAS" | LC_ALL=C sort)
    catalogues=$(cd "$po" && find . -maxdepth 1 -name '*.po' -printf '%f\n' | sed 's/\.po$//' |
        LC_ALL=C sort)
    diff -u <(echo "$languages") <(echo "$catalogues") ||
        stop "the languages of LINGUAS and the catalogues differ (- LINGUAS, + catalogues)"
    echo "LINGUAS lists every catalogue: $(paste -sd " " <<<"$languages")"
    ;;

catalogue)
    language=$3 catalogue=$po/$3.po
    [ -f "$catalogue" ] || stop "LINGUAS lists $language, but there is no $catalogue"
    msgfmt --check --output-file=/dev/null "$catalogue" 2>"$work/msgfmt.log" ||
        stop "msgfmt --check $catalogue" "$work/msgfmt.log"
    grep -qx "\"Language: $language\\\\n\"" "$catalogue" ||
        stop "$catalogue does not say \"Language: $language\" in its header"
    msgcmp --no-fuzzy-matching "$catalogue" "$po/flumo.pot" >"$work/msgcmp.log" 2>&1 ||
        stop "$catalogue leaves texts of the template untranslated or fuzzy" "$work/msgcmp.log"
    msgcmp --no-fuzzy-matching --use-untranslated "$po/flumo.pot" "$catalogue" \
        >"$work/msgcmp.log" 2>&1 ||
        stop "$catalogue translates texts that the template no longer has" "$work/msgcmp.log"
    echo "$catalogue translates every text of the template and nothing else"
    ;;

*)
    stop "unknown check $check"
    ;;
esac
