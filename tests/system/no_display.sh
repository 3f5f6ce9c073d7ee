#!/usr/bin/env bash
# Started where there is no display (a text console, ssh without X) or where the display
# named takes no connection: the game ends with status 1 and one line on standard error
# naming the cause, writes it to its log, and leaves the terminal as it was (no switch to a
# full-screen text mode). It ends in well under a second; the 30 s allowed tell a hang (which
# never ends) from a busy test machine.
set -u
game_dir=$(mktemp -d)
trap 'rm -rf "$game_dir"' EXIT
cp -r "$VORPEX_SOURCE_DIR/game/." "$game_dir/"
cd "$game_dir" || exit 1
export HOME="$game_dir/home"
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER XDG_DATA_HOME XDG_CONFIG_HOME
game="$VORPEX_BUILD_DIR/vorpexbox"

start=$SECONDS
timeout 40 "$game" </dev/null >out.txt 2>err.txt
status=$?
[ $((SECONDS - start)) -le 30 ] || { echo "took $((SECONDS - start)) s"; exit 1; }
[ "$status" -eq 1 ] || { echo "exit status $status"; cat err.txt; exit 1; }
[ "$(wc -l < err.txt)" -eq 1 ] || { echo "standard error is not one line:"; cat err.txt; exit 1; }
grep -q '^vorpexbox: .*no display named' err.txt || { echo "cause not named:"; cat err.txt; exit 1; }
grep -q 'no display named' "$HOME/.local/share/vorpexbox/log.txt" || { echo "cause not in the log"; exit 1; }

# On a terminal: nothing but plain text may reach it (no alternate screen, no clearing).
timeout 40 script -qefc "$game" typescript </dev/null >/dev/null 2>&1
if grep -q -P '\e\[\?(1049|47|1047)h|\e\[2J|\ec' typescript; then
  echo "the terminal was switched:"; od -c typescript | head; exit 1
fi
grep -q 'no display named' typescript || { echo "no message on the terminal"; cat typescript; exit 1; }
echo "no display: status 1 in $((SECONDS - start)) s: $(cat err.txt)"

# A display named that takes no connection: no falling back on a driver that draws nowhere.
start=$SECONDS
DISPLAY=:4747 timeout 40 "$game" </dev/null >out.txt 2>err.txt
status=$?
[ "$status" -eq 1 ] && [ $((SECONDS - start)) -le 30 ] || { echo "display :4747: status $status after $((SECONDS - start)) s"; exit 1; }
grep -q '^vorpexbox: .*display :4747 refused' err.txt || { echo "cause not named:"; cat err.txt; exit 1; }
echo "display refused: $(cat err.txt)"
