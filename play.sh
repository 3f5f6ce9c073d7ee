#!/usr/bin/env bash
# Installs what is missing, builds, and starts Vorpex Box from its data folder.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
cd game
exec ../build/vorpexbox
