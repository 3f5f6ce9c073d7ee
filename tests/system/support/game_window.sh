# Sourced by the whole-program tests: the game's main window, found the way a player sees it.
# SDL also names its small icon window after the game, so only the 1024x768 one counts.

# wait_for_game_window SECONDS: sets `window` to the game's window id, or fails the test when
# none appears in time. Each xdotool call is bounded, so a stuck display cannot hang the test.
wait_for_game_window() {
  local until=$((SECONDS + $1)) candidate
  window=""
  while [ "$SECONDS" -lt "$until" ]; do
    for candidate in $(timeout 5 xdotool search --name '^Vorpex Box$' 2>/dev/null); do
      if timeout 5 xdotool getwindowgeometry "$candidate" | grep -q 'Geometry: 1024x768'; then
        window=$candidate
      fi
    done
    [ -n "$window" ] && return 0
    sleep 0.1
  done
  echo "no 1024x768 window named Vorpex Box appeared"
  exit 1
}
