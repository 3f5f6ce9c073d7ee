#!/usr/bin/env bash
# A damaged picture cannot stall the start: with the box texture replaced by a 594-byte file
# whose pixel chunk claims 2 GB the file does not hold, the game draws its first frame about
# as soon as it does with the shipped picture, timed in the same run (the decoder, reading
# on through nothing, took 9-18 s on this one file, where the start takes about one), and
# its log names the file in one line. Timing both starts on the same machine at the same
# moment keeps a busy machine from failing the test.
set -u
deadline=$((SECONDS + 110))
game_dir=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$game_dir"' EXIT
cp -r "$VORPEX_SOURCE_DIR/game/." "$game_dir/"
cd "$game_dir" || exit 1
export HOME="$game_dir/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME
player_files="$HOME/.local/share/vorpexbox"

# One run: sets `took`, the seconds from start to the first frame drawn (empty when none was).
run_once() {
  rm -rf "$player_files"
  timeout 5 xdotool mousemove 512 384
  local start shot="$player_files/screenshot0001.png"
  start=$(date +%s.%N)
  "$VORPEX_BUILD_DIR/vorpexbox" --stage 1 &
  pid=$!
  while [ ! -f "$shot" ] && [ "$SECONDS" -lt "$deadline" ] && kill -0 "$pid" 2>/dev/null; do
    timeout 5 xdotool key F11 2>/dev/null
    sleep 0.1
  done
  took=""
  [ -f "$shot" ] && took=$(echo "$(date +%s.%N) - $start" | bc)
  kill -TERM "$pid"
  wait "$pid"
}

# The damaged start may take twice the sound one and 3 s more: a stall takes far longer.
for attempt in 1 2; do
  cp "$VORPEX_SOURCE_DIR/game/graphics/boxcel.png" graphics/boxcel.png
  run_once
  [ -n "$took" ] || { echo "no frame drawn with the shipped picture"; exit 1; }
  sound=$took
  cp "$VORPEX_SOURCE_DIR/fuzz/seeds/chunk-length.png" graphics/boxcel.png
  run_once
  [ -n "$took" ] || { echo "no frame drawn"; exit 1; }
  echo "first frame drawn within $took s, with the shipped picture $sound s"
  [ "$(echo "$took <= 2 * $sound + 3" | bc)" -eq 1 ] && break
  [ "$attempt" -eq 2 ] && { echo "the damaged picture slowed the start"; exit 1; }
done
lines=$(grep -c 'graphics/boxcel.png' "$player_files/log.txt")
[ "$lines" -eq 1 ] || { echo "$lines log lines name the damaged picture:"; cat "$player_files/log.txt"; exit 1; }
grep 'graphics/boxcel.png' "$player_files/log.txt"
