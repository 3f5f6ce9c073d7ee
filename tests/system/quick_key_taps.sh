#!/usr/bin/env bash
# The real game under the test display, tapped as a quick typist would: each F11 goes down
# and up again within a few milliseconds, between two of the game's 33 ms keyboard reads.
# Every tap must count: three taps, then two in a row, make five screenshots.
set -u
game_dir=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$game_dir"' EXIT
cp -r "$VORPEX_SOURCE_DIR/game/." "$game_dir/"
cd "$game_dir"
# Screenshots and the log land in the player's data folder.
export HOME="$game_dir/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME
shots="$HOME/.local/share/vorpexbox"
"$VORPEX_BUILD_DIR/vorpexbox" &
pid=$!

source "$VORPEX_SOURCE_DIR/tests/system/support/game_window.sh"
wait_for_game_window 60
xdotool mousemove 512 384
sleep 1

for _ in 1 2 3; do
  xdotool key --delay 12 F11
  sleep 0.5
done
# Two taps within one frame.
xdotool key --delay 4 F11 F11
sleep 2
kill "$pid"
wait "$pid" 2>/dev/null
count=$(ls "$shots"/screenshot*.png 2>/dev/null | wc -l)
[ "$count" -eq 5 ] || { echo "$count screenshots for 5 quick taps of F11"; grep -i screenshot "$shots/log.txt"; exit 1; }
echo "5 quick taps of F11, 5 screenshots"
