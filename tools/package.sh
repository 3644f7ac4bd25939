#!/usr/bin/env bash
# Sets up what is missing, builds the Debian package flumo_<version>_<arch>.deb from an optimised
# build and prints its path. The package puts the game in /usr/games, as Debian does for games.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_deps.sh
cmake --preset package
cmake --build --preset package
cd build/package
cpack -G DEB
ls "$PWD"/flumo_*.deb
