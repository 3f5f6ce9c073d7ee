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

# press_escape_until_exit: presses keys as a hand does until the game has ended or the test's
# `deadline` (in SECONDS) has passed. First Escape alone for 20 s, which never starts a game:
# through the logos, then on the title it picks "Quit" and opens and closes the quit question
# (in play without menus it quits at once). Then Escape, Escape, Enter again and again: from
# either state of the question that ends on Enter while the question is asked, so Enter never
# lands on "Play".
press_key_as_a_hand() {
  timeout 5 xdotool keydown "$1"
  sleep 0.4
  timeout 5 xdotool keyup "$1"
  sleep 0.4
}
press_escape_until_exit() {
  local escapes_until=$((SECONDS + 20))
  while [ "$SECONDS" -lt "$escapes_until" ] && [ "$SECONDS" -lt "$deadline" ] && kill -0 "$pid" 2>/dev/null; do
    press_key_as_a_hand Escape
  done
  while [ "$SECONDS" -lt "$deadline" ] && kill -0 "$pid" 2>/dev/null; do
    for key in Escape Escape Return; do press_key_as_a_hand $key; done
  done
}
