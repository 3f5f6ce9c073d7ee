#!/usr/bin/env bash
# Files that are no files of data cannot hang the start: a FIFO (whose open waits for a
# writer) or a link to /dev/zero (which never ends) as the score table, as the player's own
# settings or as a shipped settings section is refused with a line naming it, and the game
# goes on to its next step; started without a display, that is the end with status 1. An
# empty shipped section is named too, and its shipped values stand in. The 20 s allowed tell
# a hang (which never ends) from a busy test machine.
set -u
game_dir=$(mktemp -d)
trap 'rm -rf "$game_dir"' EXIT
cp -r "$VORPEX_SOURCE_DIR/game/." "$game_dir/"
cd "$game_dir" || exit 1
export HOME="$game_dir/home"
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER XDG_DATA_HOME XDG_CONFIG_HOME
player_files="$HOME/.local/share/vorpexbox"
settings="$HOME/.config/vorpexbox"
failed=0

# check PATH MAKE EXPECTED: puts an odd file at PATH (MAKE: fifo, zero or empty), starts the
# game and looks for EXPECTED on standard error.
check() {
  local path=$1 make=$2 expected=$3 keep
  mkdir -p "$player_files" "$settings"
  keep=$(mktemp)
  [ -f "$path" ] && cp "$path" "$keep"
  rm -f "$path"
  case "$make" in
    fifo) mkfifo "$path" ;;
    zero) ln -s /dev/zero "$path" ;;
    empty) : > "$path" ;;
  esac
  local start=$SECONDS status
  timeout 60 "$VORPEX_BUILD_DIR/vorpexbox" </dev/null >out.txt 2>err.txt
  status=$?
  local took=$((SECONDS - start))
  rm -f "$path"
  [ -s "$keep" ] && cp "$keep" "$path"
  rm -f "$keep"
  if [ "$status" -ne 1 ] || [ "$took" -gt 20 ] || ! grep -qF "$expected" err.txt; then
    echo "FAILED: $make as $path: status $status after $took s; standard error:"
    cat err.txt
    failed=1
  else
    echo "$make as ${path#"$game_dir"/}: status 1 in $took s: $(grep -F "$expected" err.txt)"
  fi
}

check "$player_files/scores.hs" fifo "scores.hs is a FIFO, not a file of data"
check "$player_files/scores.hs" zero "scores.hs is a device, not a file of data"
check "$settings/GFXConfig.dat" fifo "GFXConfig.dat is a FIFO, not a file of data"
check "$settings/GFXConfig.dat" zero "GFXConfig.dat is a device, not a file of data"
check "$game_dir/Data/CAMConfig.dat" fifo "Data/CAMConfig.dat is a FIFO, not a file of data"
check "$game_dir/Data/CAMConfig.dat" zero "Data/CAMConfig.dat is a device, not a file of data"
check "$game_dir/Data/CAMConfig.dat" empty "Data/CAMConfig.dat lacks "
check "$game_dir/Data/UIConfig.dat" empty "Data/UIConfig.dat lacks "
exit $failed
