#!/usr/bin/env bash
# The real game killed with SIGKILL while it runs: its log.txt still holds every line it had
# written (build stamp and the run's date and time first), and the next start keeps that log as log.1.txt.
set -u
source "$VORPEX_SOURCE_DIR/tests/system/support/game_window.sh"
start_game_from_scratch_copy
log="$player_files/log.txt"
wait_for_game_window 50
# The window is up, so start-up has logged; the kill gives the log no chance to be closed.
kill -9 "$pid"
wait "$pid" 2>/dev/null
head -n 1 "$log" | grep -E -q '^[A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4}     [0-9]{2}:[0-9]{2}:[0-9]{2}     run of [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$' \
  || { echo "the killed game's log lacks its build stamp:"; cat "$log"; exit 1; }
killed_log=$(cat "$log")

echo "first run killed; starting again"
"$VORPEX_BUILD_DIR/vorpexbox" &
pid=$!
wait_for_game_window 50
kill -9 "$pid"
wait "$pid" 2>/dev/null
[ "$(cat "$player_files/log.1.txt")" = "$killed_log" ] \
  || { echo "log.1.txt is not the killed run's log:"; cat "$player_files/log.1.txt"; exit 1; }
echo "killed run's log kept ($(wc -l <<<"$killed_log") lines) and kept again as log.1.txt"
