#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite. Window and GL tests
# get a virtual X display; sound tests pick OpenAL Soft's file or null output themselves.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
cd build
xvfb-run -a -s "-screen 0 1024x768x24" ctest --output-on-failure -j"$(nproc)" "$@"
