#!/usr/bin/env bash
# The game's window on a desktop with a window manager: it has a frame, it can be resized and
# the next frames fill the new size with the 2-D layout kept at 4:3 in the middle and black
# margins beside it, and the window manager's close (WM_DELETE_WINDOW, as the close button
# sends it) ends the game as the exit key does: status 0 and the run's replay kept.
set -u
deadline=$((SECONDS + 100))
source "$VORPEX_SOURCE_DIR/tests/system/support/game_window.sh"
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
start_game_from_scratch_copy
trap 'kill "$pid" "$wm" 2>/dev/null; rm -rf "$game_dir"' EXIT
wait_for_game_window 50

extents=""
while [ "$SECONDS" -lt "$deadline" ]; do
  extents=$(timeout 5 xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '= .*')
  [ -n "$extents" ] && break
  sleep 0.2
done
echo "frame extents $extents"
if ! echo "$extents" | grep -q '[1-9]'; then
  kill -0 "$wm" 2>/dev/null && echo "the window manager runs" || echo "the window manager is not running"
  echo "the window has no frame"
  exit 1
fi

timeout 5 xdotool windowsize "$window" 960 540
# The logos take about ten seconds; the title menu shows the 3-D view in the upper part of
# the layout. Screenshots are taken until one shows the title at the new size.
shot="$player_files/screenshot0001.png"
checked=""
while [ "$SECONDS" -lt "$deadline" ]; do
  sleep 2
  rm -f "$player_files"/screenshot*.png
  timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1
  timeout 5 xdotool key F11
  for _ in 1 2 3 4 5 6 7 8 9 10; do [ -f "$shot" ] && break; sleep 0.2; done
  [ -f "$shot" ] || continue
  sleep 0.3
  # Margins left and right of the 720x540 layout must be black; the title's white lettering
  # must stand in the middle of the layout, about three quarters of the way down.
  margin_points="" title_points=""
  for y in 10 100 200 300 400 530; do margin_points+=" 5,$y 60,$y 115,$y 845,$y 900,$y 955,$y"; done
  for x in $(seq 380 4 580); do title_points+=" $x,405 $x,415 $x,425"; done
  pixels=$(python3 "$VORPEX_SOURCE_DIR/tests/system/support/png_pixels.py" "$shot" $margin_points $title_points) \
    || continue
  size=$(echo "$pixels" | head -n 1)
  [ "$size" = 960x540 ] || { echo "screenshot is $size"; continue; }
  margins=$(echo "$pixels" | sed -n '2,37p' | awk '{print $2 + $3 + $4}' | sort -n | tail -n 1)
  lettering=$(echo "$pixels" | sed -n '38,$p' | awk '{print $2 + $3 + $4}' | sort -n | tail -n 1)
  if [ "$margins" -eq 0 ] && [ "$lettering" -gt 600 ]; then checked=yes; break; fi
done
[ -n "$checked" ] || { echo "no frame at 960x540 with black margins beside a 4:3 layout (brightest margin $margins, lettering $lettering)"; exit 1; }
echo "960x540 frame: margins black, the title centred in the layout"

timeout 5 wmctrl -i -c "$window"
for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then echo "the game did not end on the window manager's close"; exit 1; fi
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { echo "exit status $status"; exit 1; }
[ -s "$player_files/last.vxr" ] || { echo "no replay kept"; exit 1; }
echo "closed by the window manager: status 0, last.vxr kept"
