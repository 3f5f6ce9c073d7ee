#!/usr/bin/env bash
# Photographs the front end for docs/: the two logos, the title menu with boxes raining,
# the high-score screen and the credits roll. Runs the built game on the current display
# (e.g. under xvfb-run -s "-screen 0 1024x768x24") in a scratch copy of game/, pressing
# F11 for each picture. Usage: tools/frontend_screenshots.sh <build dir>
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "${1:-$source_dir/build}" && pwd)
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$source_dir/game/." "$work/"
cd "$work"
rm -f scores.hs screenshot*.png

# A table with one player entry, so the menu offers "High Scores".
cat > seed_scores.cpp <<'CPP'
#include "frontend/HighScores.h"
int main() {
    HighScoreTable table;
    table.Load("none");
    table.TryInsert(5123400, "Box Climber", true);
    return table.Save() ? 0 : 1;
}
CPP
g++ -std=c++17 -I"$source_dir/src" seed_scores.cpp "$build_dir/libvorpex.a" -o seed_scores
./seed_scores

"$build_dir/vorpexbox" &
pid=$!
sleep 3
xdotool mousemove 512 384
shot() { xdotool keydown F11; sleep 0.2; xdotool keyup F11; sleep 0.4; }
tap() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; sleep 0.6; }

sleep 1.5; shot                       # first logo, fully shown
sleep 4.5; shot                       # second logo
sleep 9; shot                         # title menu over the rain
tap Down; tap Down; tap Return        # "High Scores"
sleep 5; shot
tap space; sleep 4
tap Down; tap Down; tap Down; tap Return  # "Credits"
sleep 9; shot
kill "$pid"; wait "$pid" 2>/dev/null || true
grep -i screenshot log.txt || true

names=(frontend_logo1 frontend_logo2 frontend_title_menu frontend_high_scores frontend_credits)
mkdir -p "$source_dir/docs"
i=0
for file in $(ls screenshot*.png | sort); do
  cp "$file" "$source_dir/docs/${names[$i]}.png"
  i=$((i + 1))
done
echo "$i pictures written to docs/"
