#!/usr/bin/env bash
# A game recorded by key presses that visits the Replays list and the Options screen before
# a short run plays back as recorded in another player's home, with other kept replays, a
# shorter logo and other keys of that player's own: "Replay ended as recorded", status 0; so
# does the replay of the run alone.
set -u
source "$VORPEX_SOURCE_DIR/tests/system/support/game_window.sh"
game_dir=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$game_dir"' EXIT
cp -r "$VORPEX_SOURCE_DIR/game/." "$game_dir/"
cd "$game_dir" || exit 1
unset XDG_DATA_HOME XDG_CONFIG_HOME
export HOME="$game_dir/recorder"
"$VORPEX_BUILD_DIR/vorpexbox" --window --record "$game_dir/run.vxr" >"$game_dir/record.txt" 2>&1 &
pid=$!
wait_for_game_window 60
xdotool mousemove 512 384
tap() {
  timeout 5 xdotool keydown "$1"
  sleep 0.3
  timeout 5 xdotool keyup "$1"
  sleep "${2:-0.7}"
}
sleep 12  # the logos
tap Right; tap Right; tap Return 2      # the Replays list
tap Down; tap Up; tap Return; tap Escape 2
tap Right; tap Return 2                  # Options
tap Down; tap Right; tap Escape 2
tap Left; tap Left; tap Left; tap Return 6  # Play, to the stage intro's prompt
tap space 2
timeout 5 xdotool keydown Right; sleep 1.5; timeout 5 xdotool keyup Right
tap Escape 2; tap q 8
deadline=$((SECONDS + 30))
press_escape_until_exit
wait "$pid"
[ -s "$game_dir/run.vxr" ] || { echo "no recording"; cat "$game_dir/record.txt"; exit 1; }
run_replay="$HOME/.local/share/vorpexbox/lastrun.vxr"
[ -s "$run_replay" ] || { echo "the run's own replay was not kept"; exit 1; }

export HOME="$game_dir/viewer"
mkdir -p "$HOME/.config/vorpexbox" "$HOME/.local/share/vorpexbox/replays"
printf 'LogoFrames = 30\n' >"$HOME/.config/vorpexbox/UIConfig.dat"
printf 'attack = lcontrol\ngrab1 = space\n' >"$HOME/.config/vorpexbox/INPConfig.dat"
cp "$game_dir/run.vxr" "$HOME/.local/share/vorpexbox/replays/score-5000-1.vxr"
cp "$game_dir/run.vxr" "$HOME/.local/share/vorpexbox/replays/score-7000-2.vxr"
# The whole program's recording, and the run's own, which starts at its stage intro.
for replay in "$game_dir/run.vxr" "$run_replay"; do
  timeout 100 "$VORPEX_BUILD_DIR/vorpexbox" --window --replay "$replay" >"$game_dir/replay.txt" 2>&1 &
  pid=$!
  wait "$pid"
  status=$?
  grep -q "Replay ended as recorded" "$game_dir/replay.txt" && [ "$status" -eq 0 ] || {
    echo "$replay: status $status"
    cat "$game_dir/replay.txt"
    exit 1
  }
  grep "Replay ended as recorded" "$game_dir/replay.txt"
done
