#!/usr/bin/env bash
# Installs what is missing, builds the game alone (not the tests or benchmarks), and starts
# Vorpex Box from its data folder. The build runs at low priority, since the player may be
# using the machine, and says nothing when there is nothing to build.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Make's own "Built target" and dependency bookkeeping lines are noise at every start; what it
# compiles and every error still show.
nice cmake --build build --target vorpexbox -j"$(nproc)" \
  | { grep -v -E '^(\[ *[0-9]+%\] )?Built target |^Consolidate compiler generated dependencies' || true; }
cd game
exec ../build/vorpexbox "$@"
