#!/usr/bin/env bash
# Photographs the Options screen, the Replays list and a replay playing back, for
# docs/screenshots/. A short run is played and quit first, so that there is a replay to list
# and watch. Runs the built game on the current display in a scratch copy of game/, at the
# size given (F11 in the game for each picture). Usage:
#   tools/options_replays_screenshots.sh <build dir> [WIDTHxHEIGHT [PACE]]
# PACE stretches every wait, for sizes the software renderer draws slowly (2.5 for 1920x1080).
size=${2:-1024x768}
pace=${3:-1}
source "$(dirname "$0")/screenshot_session.sh"
wait_for() { sleep "$(awk -v s="$1" -v p="$pace" 'BEGIN { print s * p }')"; }
# A key held for at least one of the game's frames, however slow they come.
tap() { xdotool keydown "$1"; wait_for 0.2; xdotool keyup "$1"; wait_for 0.5; }
start_game --size "$size"

xdotool keydown space; wait_for 14; xdotool keyup space; wait_for 5   # the logos, held through
tap Return; wait_for 6; tap Return; wait_for 3                        # Play, past the stage intro
for _ in 1 2 3 4 5 6; do tap space; tap Left; done              # a few punches
tap Escape; wait_for 4; tap q; wait_for 9                             # quit the run to the title
tap Right; tap Right; tap Return; wait_for 2; shot    # Play, Challenge, Replays
tap Return; wait_for 8; shot                        # watch the run just played, from its stage intro
tap Escape; wait_for 4; tap Escape; wait_for 6                        # back to the list, then the title
tap Right; tap Right; tap Right; tap Return                     # Replays, Options
tap Left; tap Left; tap Down; tap Down; tap Down; wait_for 1
shot                                                            # music at 8, on "Window size"
finish_session docs/screenshots "replays_list_$size" "replay_playing_$size" "options_$size"
