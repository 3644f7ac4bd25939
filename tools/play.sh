#!/usr/bin/env bash
# Sets up what is missing, builds FLUMO optimised and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target flumo
exec ./build/release/ui/flumo
