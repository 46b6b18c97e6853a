#!/usr/bin/env bash
# Starts the built editor on a virtual X display and saves a picture of its window:
#   scripts/screenshot.sh <reelhue executable> <output.png>
# The picture shows the main screen as a user first sees it: the sample's first frame in the
# player area between the scrubber and the item bar.
set -euo pipefail
app=$1
out=$2
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 375x667x24 -nolisten tcp &
xvfb=$!
trap 'kill "$app_pid" "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done
DISPLAY=$display QT_QPA_PLATFORM=xcb "$app" &
app_pid=$!

# Mean colourfulness of the player area; the grey screen around it has none, the sample's
# hue bands plenty.
player_saturation() {
    ffmpeg -v error -i "$out" -vf "crop=375:479:0:98,signalstats,metadata=print:file=-" \
        -f null - | sed -n 's/^lavfi.signalstats.SATAVG=//p'
}

# The window needs a moment to map and draw its first frame, longer on a busy machine.
for _ in $(seq 60); do
    sleep 0.5
    kill -0 "$app_pid"
    ffmpeg -v error -y -f x11grab -video_size 375x667 -i "$display" -frames:v 1 "$out"
    if awk -v s="$(player_saturation)" 'BEGIN { exit !(s > 5) }'; then
        exit 0
    fi
done
echo "the main screen never showed the sample's frame; the last picture is $out" >&2
exit 1
