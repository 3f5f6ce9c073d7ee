# Shared by the screenshot tools: a scratch copy of game/ with a player home of its own (the
# game writes its screenshots and log there), the built game started on the current display,
# the keys a hand presses, and the pictures copied into docs/ under their names in order.
# Source it after setting nothing; it sets source_dir, build_dir, work and pid.
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "${1:-$source_dir/build}" && pwd)
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$source_dir/game/." "$work/"
cd "$work"
export HOME="$work/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME
player_files="$HOME/.local/share/vorpexbox"
pid=""

# start_game [OPTION...]: the game with these command-line options.
start_game() {
  "$build_dir/vorpexbox" "$@" &
  pid=$!
  sleep 3
  xdotool mousemove 512 384
}
shot() { xdotool keydown F11; sleep 0.2; xdotool keyup F11; sleep 0.4; }
tap() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; sleep 0.6; }

# finish_session DOCS_SUBFOLDER NAME...: stops the game and copies its pictures, oldest first.
finish_session() {
  local folder="$source_dir/$1"
  shift
  kill "$pid"; wait "$pid" 2>/dev/null || true
  grep -i screenshot "$player_files/log.txt" || true
  mkdir -p "$folder"
  local i=0 file names=("$@")
  for file in $(ls "$player_files"/screenshot*.png | sort); do
    cp "$file" "$folder/${names[$i]}.png"
    i=$((i + 1))
  done
  echo "$i pictures written to $folder"
}
