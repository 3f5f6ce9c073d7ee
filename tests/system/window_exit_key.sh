#!/usr/bin/env bash
# The real game in a real window under the test display: it opens "Vorpex Box" at
# 1024x768, shows its logos and title menu, takes keys (the exit key picks "Quit" on the
# menu, a second press asks whether to quit and Enter says yes), ends with status 0 and a log
# in the player's data folder that starts with the build stamp and the run's date and time.
set -u
# Every wait below is bounded by one deadline well inside the suite's 120 s limit, so a slow
# machine gives a clear message rather than a timeout.
deadline=$((SECONDS + 100))
source "$VORPEX_SOURCE_DIR/tests/system/support/game_window.sh"
start_game_from_scratch_copy
log="$player_files/log.txt"
wait_for_game_window 50

# The two logos take about ten seconds before the menu listens; pressing again and again
# holds however slowly a busy machine runs the game.
timeout 5 xdotool mousemove 512 384
press_escape_until_exit
if kill -0 "$pid" 2>/dev/null; then echo "game did not exit on the exit key"; exit 1; fi
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { echo "exit status $status"; exit 1; }
head -n 1 "$log" | grep -E -q '^[A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4}     [0-9]{2}:[0-9]{2}:[0-9]{2}     run of [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$' \
  || { echo "log does not start with the build stamp:"; head -n 1 "$log"; exit 1; }
echo "window 1024x768, exit status 0, log stamp: $(head -n 1 "$log")"
