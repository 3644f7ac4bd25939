#!/usr/bin/env bash
# Writes the translation template of the menu entry and the AppStream data to TEMPLATE:
#   extract.sh TEMPLATE
# From the entry: the generic name, the comment and the keywords (the name stays FLUMO). From the
# AppStream data: what its/metainfo.its marks. Comments that start with "Translators:" reach the
# translator.
set -euo pipefail
template=$(realpath -m "$1")
cd "$(dirname "$0")/.."
id=io.github.flumogame.flumo
options=(--from-code=UTF-8 --add-comments=Translators: --package-name=FLUMO
    --package-version="$(sed -n 's/^project(flumo VERSION \([0-9.]*\) .*/\1/p' ../CMakeLists.txt)"
    --msgid-bugs-address=https://github.com/flumogame/flumo/issues)
xgettext "${options[@]}" -L Desktop -k -kGenericName -kComment -kKeywords -o "$template" \
    "$id.desktop"
xgettext "${options[@]}" -j --its=po/its/metainfo.its -o "$template" "$id.metainfo.xml"
