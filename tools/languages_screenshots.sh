#!/usr/bin/env bash
# Photographs the title, Options, the first stage's intro and a bonus stage's tally in one
# language for docs/screenshots/ (named <screen>_<language>.png). Runs the built game on the
# current display (e.g. under xvfb-run -s "-screen 0 1024x768x24") in a scratch copy of game/,
# pressing F11 for each picture.
# Usage: tools/languages_screenshots.sh <build dir> <language code>
language=${2:?a language code, e.g. de}
source "$(dirname "$0")/screenshot_session.sh"
export LANGUAGE=$language
start_game --window

sleep 11                               # both logos
sleep 2; shot                          # the title
tap Down; tap Down; tap Down           # Play, Challenge, Replays, Options
tap Return; sleep 2; shot              # Options
tap Escape; sleep 2
tap Up; tap Up; tap Up                 # back to Play
tap Return; sleep 6; shot              # the first stage's intro, once the boxes have fallen
tap space; sleep 2                     # into play
tap Escape; sleep 2; tap q; sleep 5    # quit the run from the pause screen
tap v; tap 3                           # the cheat entry, then stage 10: Quick Vorpex 15
sleep 5; tap space; sleep 20; shot     # its time runs out: the bonus tally
finish_session docs/screenshots "title_$language" "options_$language" "stage_intro_$language" "tally_$language"
