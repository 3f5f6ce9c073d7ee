#!/usr/bin/env bash
# Photographs the screens around play for docs/screenshots/: the title with its hint strip
# and carousel, a bonus stage with its enemy counter (started from the cheat entry) and the
# pause screen. Runs the built game on the current display (e.g. under
# xvfb-run -s "-screen 0 1024x768x24") in a scratch copy of game/, pressing F11 for each
# picture. Usage: tools/screens_screenshots.sh <build dir>
source "$(dirname "$0")/screenshot_session.sh"
start_game

sleep 11                              # both logos
sleep 2; shot                          # the title, "Play" explained on the hint strip from the start
tap v; tap 3                          # the cheat entry, then stage 10: Quick Vorpex 15
sleep 5; tap space; sleep 3; shot     # play, the counter faded in
tap Escape; sleep 3; shot             # the pause screen
finish_session docs/screenshots title_hint_strip_carousel bonus_stage_counter pause_overlay
