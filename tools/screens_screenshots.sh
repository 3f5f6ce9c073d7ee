#!/usr/bin/env bash
# Photographs the screens around play for docs/screenshots/: the title with its hint strip
# and carousel, a bonus stage with its enemy counter (started from the cheat entry) and the
# pause screen. Runs the built game on the current display (e.g. under
# xvfb-run -s "-screen 0 1024x768x24") in a scratch copy of game/, pressing F11 for each
# picture. Usage: tools/screens_screenshots.sh <build dir>
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "${1:-$source_dir/build}" && pwd)
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$source_dir/game/." "$work/"
cd "$work"
rm -f scores.hs screenshot*.png

"$build_dir/vorpexbox" &
pid=$!
sleep 3
xdotool mousemove 512 384
shot() { xdotool keydown F11; sleep 0.2; xdotool keyup F11; sleep 0.4; }
tap() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; sleep 0.6; }

sleep 11                              # both logos
tap Down; tap Up; sleep 2; shot       # the title, "Play" explained on the hint strip
tap v; tap 3                          # the cheat entry, then stage 10: Quick Vorpex 15
sleep 5; tap space; sleep 3; shot     # play, the counter faded in
tap Escape; sleep 3; shot             # the pause screen
kill "$pid"; wait "$pid" 2>/dev/null || true
grep -i screenshot log.txt || true

names=(title_hint_strip_carousel bonus_stage_counter pause_overlay)
mkdir -p "$source_dir/docs/screenshots"
i=0
for file in $(ls screenshot*.png | sort); do
  cp "$file" "$source_dir/docs/screenshots/${names[$i]}.png"
  i=$((i + 1))
done
echo "$i pictures written to docs/screenshots/"
