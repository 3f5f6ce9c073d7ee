#!/usr/bin/env bash
# Photographs the Options screen, the Replays list and a replay playing back, for
# docs/screenshots/. A short run is played first so that there is a replay to list and
# watch. Runs the built game on the current display in a scratch copy of game/, at the size
# given (the display must be at least that big). Usage:
#   tools/options_replays_screenshots.sh <build dir> [WIDTHxHEIGHT]
size=${2:-1024x768}
source "$(dirname "$0")/screenshot_session.sh"
start_game --size "$size"

sleep 11                                   # both logos
tap Right; tap Right; tap Right; tap Return   # Play, Challenge, Replays, Options
tap Left; tap Left; tap Down; tap Down; tap Down
sleep 1; shot                              # Options, music at 8, on "Window size"
finish_session docs/screenshots "options_$size"
