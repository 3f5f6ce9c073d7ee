#!/usr/bin/env bash
# The real game with neither HOME nor an XDG folder: it warns once, plays, takes a screenshot
# key and quits (Escape quits at once after --stage), and writes no file at all, least of all
# into its data folder.
set -u
deadline=$((SECONDS + 100))
source "$VORPEX_SOURCE_DIR/tests/system/support/game_window.sh"
game_dir=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$game_dir"' EXIT
cp -r "$VORPEX_SOURCE_DIR/game/." "$game_dir/"
rm -f "$game_dir"/log*.txt "$game_dir"/slowlog.txt "$game_dir"/scores.hs* "$game_dir"/*.vxr "$game_dir"/screenshot*.png
before=$(cd "$game_dir" && find . | sort)
cd "$game_dir" || exit 1
env -u HOME -u XDG_DATA_HOME -u XDG_CONFIG_HOME "$VORPEX_BUILD_DIR/vorpexbox" --stage 1 2>"$game_dir.err" &
pid=$!
wait_for_game_window 50
timeout 5 xdotool mousemove 512 384
timeout 5 xdotool key F11
press_escape_until_exit
if kill -0 "$pid" 2>/dev/null; then echo "game did not quit on Escape"; exit 1; fi
wait "$pid"
status=$?
errors=$(cat "$game_dir.err"); rm -f "$game_dir.err"
[ "$status" -eq 0 ] || { echo "exit status $status: $errors"; exit 1; }
warnings=$(grep -c 'vorpexbox: neither XDG_DATA_HOME nor HOME is set; scores, logs, screenshots and replays are not kept' <<<"$errors")
[ "$warnings" -eq 1 ] || { echo "expected the warning once, standard error was:"; echo "$errors"; exit 1; }
after=$(find . | sort)
[ "$before" = "$after" ] || { echo "files written:"; diff <(echo "$before") <(echo "$after"); exit 1; }
echo "warned once, exit status 0, nothing written"
