#!/usr/bin/env bash
# ./play.sh when the game is already built: it prints no build line at all before the game
# starts (here the game only prints its version and exits).
set -u
if [ "$(realpath "$VORPEX_BUILD_DIR")" != "$(realpath "$VORPEX_SOURCE_DIR/build")" ]; then
  echo "play.sh builds into build/; this build is elsewhere, nothing to check"
  exit 0
fi
"$VORPEX_SOURCE_DIR/play.sh" --version >/dev/null 2>&1 || { echo "play.sh --version failed"; exit 1; }
output=$("$VORPEX_SOURCE_DIR/play.sh" --version 2>&1)
[ "$output" = "vorpexbox $(sed -n 's/^project(VorpexBox VERSION \([0-9.]*\).*/\1/p' "$VORPEX_SOURCE_DIR/CMakeLists.txt")" ] \
  || { echo "second run printed more than the game's version:"; echo "$output"; exit 1; }
echo "second run printed only: $output"
