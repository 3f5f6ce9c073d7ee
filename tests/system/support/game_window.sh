# Sourced by the whole-program tests: the built game started from a scratch copy of game/,
# and its main window found the way a player sees it: the window named after the game at the
# size the settings ask for.

# start_game_from_scratch_copy: copies game/ into a temporary folder with a player home of its
# own (the game writes its log and screenshots there), starts the game in it and sets `pid`
# and `player_files`. The game and the folder go when the test ends.
start_game_from_scratch_copy() {
  game_dir=$(mktemp -d)
  trap 'kill "$pid" 2>/dev/null; rm -rf "$game_dir"' EXIT
  cp -r "$VORPEX_SOURCE_DIR/game/." "$game_dir/"
  cd "$game_dir" || exit 1
  export HOME="$game_dir/home"
  unset XDG_DATA_HOME XDG_CONFIG_HOME
  player_files="$HOME/.local/share/vorpexbox"
  "$VORPEX_BUILD_DIR/vorpexbox" &
  pid=$!
}

# wait_for_game_window SECONDS: sets `window` to the window id of the game started as `pid`,
# or fails the test when none appears in time. Only that process's windows count: the game
# of the test before may still be closing its own on the shared display. Each xdotool call is
# bounded, so a stuck display cannot hang the test.
wait_for_game_window() {
  local until=$((SECONDS + $1)) candidate
  window=""
  while [ "$SECONDS" -lt "$until" ]; do
    for candidate in $(timeout 5 xdotool search --pid "$pid" --name '^Vorpex Box$' 2>/dev/null); do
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

# press_escape_until_exit: presses Escape and then Enter twice as a hand does, again and
# again, until the game has ended or the test's `deadline` (in SECONDS) has passed. On the
# title Escape picks "Quit", Enter asks whether to quit and the next Enter says yes; in play
# without menus Escape quits at once.
press_escape_until_exit() {
  while [ "$SECONDS" -lt "$deadline" ] && kill -0 "$pid" 2>/dev/null; do
    for key in Escape Return Return; do
      timeout 5 xdotool keydown $key
      sleep 0.4
      timeout 5 xdotool keyup $key
      sleep 0.4
    done
  done
}
