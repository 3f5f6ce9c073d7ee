#!/usr/bin/env bash
# The sanitizer run: the unit and scenario tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer, leaks checked (scripts/lsan-suppressions.txt holds third-party
# libraries only), then the bot through all 15 stages with the body pools' accounting checked
# after every frame. Fails on any test failure, sanitizer report or pool fault. The
# whole-program scripts (tests/system) are left to the ordinary run: they drive the same
# code through a real window at many times the cost under the sanitizers.
#   scripts/sanitize.sh
# VORPEX_SANITIZE_FRAMES bounds the frames the bot plays per stage (default 1500: every
# stage, winnable or not, costs the same bounded time under the sanitizers).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${VORPEX_SANITIZE_BUILD:-build-sanitize}
frames=${VORPEX_SANITIZE_FRAMES:-1500}

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Only what runs below: the test programs (one per folder of tests/), the bot, and the game
# itself, which the sound-recording test starts as a child process.
targets=(autoplay vorpexbox)
for area in tests/*/; do
  area=$(basename "$area")
  case "$area" in support | system) ;; *) targets+=("test_$area") ;; esac
done
scripts/sanitize-build.sh "${targets[@]}"

# Mesa unloads its DRI driver when the GL context goes away; blocks that only the driver's
# globals still pointed to then look leaked, from a module LeakSanitizer can no longer name
# (2 x 56 bytes in every whole-game run). Keeping the driver loaded for the whole process
# lets the leak check see them as reachable. Set after the build: only the tests need it.
dri=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
if [ -f "$dri" ]; then export LD_PRELOAD="$dri${LD_PRELOAD:+ $LD_PRELOAD}"; fi

(cd "$build" && xvfb-run -a -s "-screen 0 1024x768x24" ctest --output-on-failure -j"$(nproc)" -E '^system\.')

stages=()
for stage in $(seq 1 15); do stages+=(--stage "$stage"); done
report="$build/autoplay-sanitize.txt"
echo "autoplay: stages 1-15, $frames frames each, pools checked every frame (report: $report)"
"$build/tools/autoplay/autoplay" "${stages[@]}" --seed 1 --frames "$frames" --check-pools >"$report"
grep '^stage' "$report"
echo "sanitizer run green"
