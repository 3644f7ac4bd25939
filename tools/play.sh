#!/usr/bin/env bash
# Installs what building and running the game needs when it is missing (the build group of
# tools/packages.txt, without recommends: no test tool), builds the game alone, optimised, and
# starts it. A second run finds everything in place and only starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_deps.sh --group build
cmake --preset release >/dev/null
cmake --build --preset release --target flumo
exec ./build/release/ui/flumo
