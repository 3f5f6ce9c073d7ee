#!/usr/bin/env bash
# The real game under the test display: the player opens Options from the title with keys,
# turns the music down to 0 and leaves; the settings folder then holds exactly that one key,
# and the game started again reads it and starts with the music off.
set -u
deadline=$((SECONDS + 110))
source "$VORPEX_SOURCE_DIR/tests/system/support/game_window.sh"
start_game_from_scratch_copy
settings="$HOME/.config/vorpexbox/SNDConfig.dat"
log="$player_files/log.txt"
wait_for_game_window 50
timeout 5 xdotool mousemove 512 384

tap() {  # tap KEY [SECONDS held]: held long enough for a 33 ms keyboard read on a busy machine
  timeout 5 xdotool keydown "$1"
  sleep "${2:-0.3}"
  timeout 5 xdotool keyup "$1"
  sleep 0.4
}

# Space held skips the logos' hold times; the title menu then fades in and listens.
tap space 10
sleep 3
# Play, Challenge, Replays, Options: three steps to the right, then open it.
tap Right
tap Right
tap Right
tap Return
# The music volume line is the first; eleven steps down reach 0 from any start.
for _ in $(seq 11); do tap Left; done
tap Escape
sleep 1
[ -f "$settings" ] || { echo "no $settings after leaving Options"; exit 1; }
[ "$(cat "$settings")" = "MusicVolume = 0" ] || { echo "$settings holds:"; cat "$settings"; exit 1; }

# On the title the exit key picks "Quit", again asks whether to quit, and Enter says yes.
while [ "$SECONDS" -lt "$deadline" ] && kill -0 "$pid" 2>/dev/null; do tap Escape 0.4; tap Escape 0.4; tap Return 0.4; done
if kill -0 "$pid" 2>/dev/null; then echo "game did not exit"; exit 1; fi
wait "$pid"

"$VORPEX_BUILD_DIR/vorpexbox" &
pid=$!
wait_for_game_window 50
sleep 1
kill "$pid"
wait "$pid" 2>/dev/null
grep -q '^Music volume 0: the music is off$' "$log" \
  || { echo "the restarted game did not start with the music off:"; cat "$log"; exit 1; }
echo "Options: music turned to 0, kept as '$(cat "$settings")', and off after a restart"
