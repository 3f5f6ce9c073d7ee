#!/usr/bin/env bash
# Photographs the front end for docs/: the two logos, the title menu with boxes raining,
# the high-score screen and the credits roll. Runs the built game on the current display
# (e.g. under xvfb-run -s "-screen 0 1024x768x24") in a scratch copy of game/, pressing
# F11 for each picture. Usage: tools/frontend_screenshots.sh <build dir>
source "$(dirname "$0")/screenshot_session.sh"

# A table with one player entry, so the menu offers "High Scores".
cat > seed_scores.cpp <<'CPP'
#include "frontend/HighScores.h"
int main(int, char** argv) {
    HighScoreTable table;
    table.Load("none");
    table.TryInsert(5123400, "Box Climber", true);
    return table.Save(argv[1]) ? 0 : 1;
}
CPP
g++ -std=c++17 -I"$source_dir/src" seed_scores.cpp "$build_dir/libvorpex.a" -o seed_scores
mkdir -p "$player_files"
./seed_scores "$player_files/scores.hs"

start_game

sleep 1.5; shot                       # first logo, fully shown
sleep 4.5; shot                       # second logo
sleep 9; shot                         # title menu over the rain
tap Down; tap Down; tap Return        # "High Scores"
sleep 5; shot
tap space; sleep 4
tap Down; tap Down; tap Down; tap Return  # "Credits"
sleep 9; shot
finish_session docs frontend_logo1 frontend_logo2 frontend_title_menu frontend_high_scores frontend_credits
