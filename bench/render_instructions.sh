#!/usr/bin/env bash
# Instructions per drawn frame of render_bench's scene, all threads together, counted by
# valgrind: unlike the wall clock, the count does not depend on what else the machine runs,
# so two builds can be compared on a busy machine. Start-up and the rasteriser's shader
# compiling drop out as the difference between a run measuring 1 frame and one measuring 11.
#   bench/render_instructions.sh BUILD_DIR [SCENE]    (needs valgrind and a display)
set -euo pipefail
bench=$1/bench/render_bench
scene=${2:-late}
total() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null --smc-check=all-non-file \
    "$bench" --scene "$scene" --frames "$1" 2>&1 | awk '/Collected/ {s += $4} END {printf "%.0f", s}'
}
short=$(total 1)
long=$(total 11)
echo "scene=$scene instructions_per_frame=$(((long - short) / 10))"
