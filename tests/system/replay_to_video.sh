#!/usr/bin/env bash
# A short run recorded by key presses becomes an MP4 and a WebM video: each ends as plain
# playback ends (the same world hash), is as long as the run (N game frames, N/30 seconds,
# within one picture) at the asked size and picture rate, has a sound track that is not
# silent (the stage's music and blows), and its picture at a known time is the game's own
# screenshot of that moment (PSNR of at least 30 dB).
set -u
source "$VORPEX_SOURCE_DIR/tests/system/support/game_window.sh"
game_dir=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$game_dir"' EXIT
cp -r "$VORPEX_SOURCE_DIR/game/." "$game_dir/"
cd "$game_dir" || exit 1
unset XDG_DATA_HOME XDG_CONFIG_HOME
export HOME="$game_dir/home"
player_files="$HOME/.local/share/vorpexbox"
game="$VORPEX_BUILD_DIR/vorpexbox"
fail() {
  echo "$1"
  shift
  for file in "$@"; do cat "$file"; done
  exit 1
}

"$game" --window --stage 1 --seed 4 --record "$game_dir/run.vxr" >"$game_dir/record.txt" 2>&1 &
pid=$!
wait_for_game_window 60
tap() {
  timeout 5 xdotool keydown "$1"
  sleep "${2:-0.3}"
  timeout 5 xdotool keyup "$1"
  sleep 0.4
}
sleep 2
tap space  # past the stage intro's prompt
tap Right 1.2; tap space; tap space; tap Up 0.8; tap space; tap Left 0.6; tap space
tap Escape 2  # quits at once in a development start
wait "$pid"
pid=""
[ -s "$game_dir/run.vxr" ] || fail "no recording" "$game_dir/record.txt"

timeout 100 "$game" --window --replay "$game_dir/run.vxr" >"$game_dir/plain.txt" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "plain playback: status $status" "$game_dir/plain.txt"
plain_end=$(grep -o "Replay ended as recorded: .*" "$game_dir/plain.txt")
frames=$(echo "$plain_end" | sed -n 's/.*recorded: \([0-9]*\) frames.*/\1/p')
echo "$plain_end"

# Picture 240, counted from 0, is the one shown from 4 s into the video (the count of
# pictures and the length are checked first). Picked by its number: a WebM's clock counts
# whole milliseconds from where the sound's encoder delay puts its start.
still=240
picture_psnr() {  # picture_psnr VIDEO N: PSNR of picture N against the screenshot
  ffmpeg -v error -y -i "$1" -vf "select=eq(n\,$2)" -frames:v 1 "$game_dir/frame.png" || return
  ffmpeg -hide_banner -nostats -i "$game_dir/frame.png" -i "$shot" -lavfi psnr -f null - 2>&1 |
    sed -n 's/.*PSNR.* average:\([0-9.inf]*\).*/\1/p'
}
# The MP4 as made by default (1280x720, 60 pictures a second), the WebM at another size.
for kind in mp4 webm; do
  video="$game_dir/run.$kind"
  options=()
  [ "$kind" = webm ] && size=960x540 && options=(--video-size 960x540 --video-fps 60)
  [ "$kind" = mp4 ] && size=1280x720
  rm -f "$player_files"/screenshot*.png
  VORPEX_VIDEO_SCREENSHOT=$still timeout 150 "$game" --replay "$game_dir/run.vxr" --video "$video" \
    "${options[@]}" >"$game_dir/$kind.txt" 2>&1
  status=$?
  [ "$status" -eq 0 ] || fail "$kind: status $status" "$game_dir/$kind.txt"
  grep -qF "$plain_end" "$game_dir/$kind.txt" || fail "$kind: not the plain playback's end ($plain_end)" "$game_dir/$kind.txt"
  grep -q "writing $video: 100 %" "$game_dir/$kind.txt" || fail "$kind: no progress to 100 %" "$game_dir/$kind.txt"

  probe=$(ffprobe -v error -show_entries stream=codec_type,codec_name,width,height,r_frame_rate -of compact "$video")
  echo "$kind: $probe"
  echo "$probe" | grep -q "codec_type=video.*width=${size%x*}|height=${size#*x}|r_frame_rate=60/1" ||
    fail "$kind: not $size at 60 pictures a second"
  echo "$probe" | grep -q "codec_type=audio" || fail "$kind: no sound track"
  counted=$(ffprobe -v error -count_frames -select_streams v -show_entries stream=nb_read_frames -of csv=p=0 "$video")
  length=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$video")
  # N game frames make N/30 seconds: 2N pictures, and a file that long within one picture.
  [ "$counted" -eq $((frames * 2)) ] || fail "$kind: $counted pictures for $frames game frames"
  awk -v got="$length" -v frames="$frames" 'BEGIN { d = got - frames / 30; exit !(d < 1 / 60 && d > -1 / 60) }' ||
    fail "$kind: lasts $length s for $frames game frames"

  loudness=$(ffmpeg -hide_banner -nostats -i "$video" -map 0:a -af volumedetect -f null - 2>&1 | sed -n 's/.*mean_volume: \(-*[0-9.]*\) dB/\1/p')
  echo "$kind: sound at $loudness dB"
  awk -v db="$loudness" 'BEGIN { exit !(db > -40) }' || fail "$kind: the sound is silent ($loudness dB)"

  shot=$(ls "$player_files"/screenshot*.png 2>/dev/null | head -1)
  [ -n "$shot" ] || fail "$kind: the game wrote no screenshot of picture $still" "$game_dir/$kind.txt"
  # The picture shown at that time is the game's own, and closer to it than the pictures
  # either side: the video is not a picture early or late.
  psnr=$(picture_psnr "$video" $still)
  before=$(picture_psnr "$video" $((still - 1)))
  after=$(picture_psnr "$video" $((still + 1)))
  echo "$kind: pictures $((still - 1)), $still, $((still + 1)) against the game's screenshot of $still: PSNR $before, $psnr, $after dB"
  awk -v p="$psnr" -v b="$before" -v a="$after" 'BEGIN { exit !(p == "inf" || (p >= 30 && p > b && p > a)) }' ||
    fail "$kind: picture $still is not the game's"
done

# A file that cannot be written: said, and status 1.
timeout 60 "$game" --replay "$game_dir/run.vxr" --video "$game_dir/missing/run.mp4" >"$game_dir/bad.txt" 2>&1
status=$?
[ "$status" -eq 1 ] && grep -q "no video written to" "$game_dir/bad.txt" || fail "unwritable video: status $status" "$game_dir/bad.txt"
