#!/usr/bin/env bash
# The real game under the test display, tapped as a quick typist would: each F11 goes down
# and up again within a few milliseconds, between two of the game's 33 ms keyboard reads.
# Every tap must count: three taps, then two in a row, make five screenshots.
set -u
source "$VORPEX_SOURCE_DIR/tests/system/support/game_window.sh"
# Screenshots and the log land in the player's data folder.
start_game_from_scratch_copy
shots=$player_files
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
