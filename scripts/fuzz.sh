#!/usr/bin/env bash
# Fuzzes every file reader of the game with libFuzzer for SECONDS each (default 60), starting
# from seed corpora made of the shipped data files, under AddressSanitizer and
# UndefinedBehaviorSanitizer. Fails on any crash, hang (an input taking over 10 s), leak or
# sanitizer report; what was found is kept in build-sanitize/fuzz-findings/. The corpus each
# target grows is kept in build-sanitize/fuzz-corpus/ for the next run. Each target's line
# of the summary gives its runs and the coverage it reached (libFuzzer's cov and ft).
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-60}
build=${VORPEX_SANITIZE_BUILD:-build-sanitize}
# Absolute: the settings target works in a folder of its own, and libFuzzer writes the corpus
# and findings after the target has moved there.
case "$build" in /*) ;; *) build=$root/$build ;; esac

targets=(config_section stage_script model animation colour_scheme special_colours credits sphere_mesh
         high_scores picture sound)
scripts/sanitize-build.sh "${targets[@]/#/fuzz_}"

# Shipped files that each reader takes, as its seeds.
seeds_of() {
  case "$1" in
    config_section) ls game/Data/*.dat ;;
    stage_script) ls game/scripts/*.vxs ;;
    model) ls game/models/*model.vxm ;;
    animation) ls game/models/*.vxa ;;
    colour_scheme) ls game/data/Colors/*.csc ;;
    special_colours) ls game/data/Colors/*.ccs ;;
    credits) ls game/Data/credits.vxc ;;
    sphere_mesh) ls game/models/sphere*.vxm ;;
    high_scores) ls fuzz/seeds/*.hs ;;
    picture) ls game/graphics/*.png fuzz/seeds/*.png ;;
    sound) ls game/Sound/Effects/*.wav ;;
  esac
}

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch

failed=()
summary=()
for target in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$target"
  seeds="$scratch/seeds-$target"
  findings="$build/fuzz-findings"
  mkdir -p "$corpus" "$seeds" "$findings"
  for file in $(seeds_of "$target"); do cp "$file" "$seeds/"; done
  # The music is too long to decode on every run; its first pages still seed the Ogg decoder.
  if [ "$target" = sound ]; then
    for song in game/Sound/Music/*.ogg; do head -c 16384 "$song" > "$seeds/$(basename "$song")"; done
  fi
  log="$build/fuzz-$target.log"
  echo "fuzz_$target: $seconds s"
  if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$findings/$target-" -print_final_stats=1 "$corpus" "$seeds" >"$log" 2>&1; then
    runs=$(grep -o 'Done [0-9]* runs' "$log" | tail -n 1 | grep -o '[0-9]*' || echo "?")
    # The points of the game's own code the inputs reached (the system's decoders are not
    # instrumented, so what they run counts only where it comes back into ours).
    cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1 || true)
    summary+=("fuzz_$target: $runs runs, ${cov:-cov: ?}, no finding")
  else
    summary+=("fuzz_$target: FAILED, see $log")
    failed+=("$target")
    tail -n 40 "$log"
  fi
done
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found problems in: ${failed[*]}"
  exit 1
fi
