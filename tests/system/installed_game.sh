#!/usr/bin/env bash
# The installed game: "cmake --install" into a temporary DESTDIR, a desktop entry that
# desktop-file-validate accepts, a man page that man renders, and the installed program
# started from an unrelated folder with HOME pointing at a temporary folder. It finds its
# data by itself, reads the player's shadowing settings, switches full screen and back on
# Alt+Enter, quits on the exit key, leaves its log and last replay under that HOME (and
# nothing in the data folder), and the replay it recorded plays back to the same end.
set -u
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }
source "$VORPEX_SOURCE_DIR/tests/system/support/game_window.sh"

root="$work/root"
DESTDIR="$root" cmake --install "$VORPEX_BUILD_DIR" --prefix /usr >"$work/install.log" 2>&1 \
  || { cat "$work/install.log"; fail "cmake --install failed"; }
game="$root/usr/games/vorpexbox"
data="$root/usr/share/games/vorpexbox"
for file in "$game" "$data/Data/GFXConfig.dat" "$root/usr/share/applications/vorpexbox.desktop" \
            "$root/usr/share/icons/hicolor/48x48/apps/vorpexbox.png" "$root/usr/share/man/man6/vorpexbox.6.gz"; do
  [ -e "$file" ] || fail "not installed: ${file#$root}"
done
desktop-file-validate "$root/usr/share/applications/vorpexbox.desktop" || fail "desktop entry rejected"
grep -q '^Exec=/usr/games/vorpexbox$' "$root/usr/share/applications/vorpexbox.desktop" || fail "entry runs the wrong program"
man_text=$(MANWIDTH=80 man -l "$root/usr/share/man/man6/vorpexbox.6.gz" 2>"$work/man.err") || fail "man -l failed"
[ -s "$work/man.err" ] && { cat "$work/man.err"; fail "man -l complained"; }
for word in SYNOPSIS --replay --fullscreen CONTROLS Gamepad last.vxr; do
  grep -q -- "$word" <<<"$man_text" || fail "man page lacks $word"
done

export HOME="$work/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME/.config/vorpexbox" "$work/elsewhere"
cd "$work/elsewhere"
"$game" --help | grep -q -- '--record FILE' || fail "--help does not list the options"
"$game" --no-such-option 2>/dev/null; [ $? -eq 2 ] || fail "an unknown option does not exit with status 2"

# The player's settings shadow the shipped ones: no menus, straight into stage 1, where the
# exit key quits at once.
echo "UseUI = 0" >"$HOME/.config/vorpexbox/UIConfig.dat"
find "$data" -type f | sort >"$work/data-before"
"$game" --window --seed 12345 --record ../run.vxr >"$work/game.out" 2>&1 &
pid=$!
wait_for_game_window 60
sleep 2
xdotool mousemove 512 384
xdotool key alt+Return
sleep 1
xdotool key alt+Return
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the game ended on Alt+Enter"
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  # Escape picks "Quit" on the title, Enter asks whether to quit, the next Enter says yes.
  for key in Escape Return Return; do xdotool keydown $key; sleep 0.3; xdotool keyup $key; sleep 0.3; done
done
kill -0 "$pid" 2>/dev/null && fail "game did not exit on the exit key"
wait "$pid"; status=$?; pid=""
[ "$status" -eq 0 ] || { cat "$work/game.out"; fail "exit status $status"; }

user="$HOME/.local/share/vorpexbox"
[ -f "$user/log.txt" ] || fail "no log under HOME"
head -n 1 "$user/log.txt" | grep -E -q '^[A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4}     [0-9]{2}:[0-9]{2}:[0-9]{2}     run of [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$' \
  || fail "log does not start with the build stamp"
grep -q '^Full screen$' "$user/log.txt" && grep -q '^Window$' "$user/log.txt" \
  || { cat "$user/log.txt"; fail "Alt+Enter did not switch to full screen and back"; }
[ -s "$user/last.vxr" ] || fail "no last.vxr under HOME"
cmp -s "$user/last.vxr" "$work/run.vxr" || fail "--record ../run.vxr did not keep the run beside the starting folder"
ls -A "$work/elsewhere" | grep -q . && fail "files written into the starting folder: $(ls -A "$work/elsewhere")"
find "$data" -type f | sort | cmp -s - "$work/data-before" || fail "files written into the data folder"

"$game" --window --replay ../run.vxr >"$work/replay.out" 2>&1; status=$?
[ "$status" -eq 0 ] || { cat "$work/replay.out"; fail "replay exit status $status"; }
grep -q 'Replay ended as recorded' "$work/replay.out" || { cat "$work/replay.out"; fail "replay did not confirm its end"; }
echo "installed, entry valid, man page renders, ran from elsewhere with its log and last.vxr under HOME," \
     "$(grep -o 'Replay ended as recorded.*' "$work/replay.out")"
