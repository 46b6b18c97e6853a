#!/usr/bin/env bash
# Starts the built editor on a virtual X display and saves a picture of its window:
#   scripts/screenshot.sh <reelhue executable> <output.png>
# The picture shows the main screen as a user first sees it: the sample's first frame in the
# player area between the scrubber and the item bar.
set -euo pipefail
app=$1
out=$2
work=$(mktemp -d)
trap 'kill "${app_pid:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

# The X server picks a display no other server holds and names it once it takes connections,
# so runs side by side never meet on one display.
Xvfb -displayfd 3 -screen 0 375x667x24 -nolisten tcp 3>"$work/display" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb"
    sleep 0.1
done
display=:$(head -n 1 "$work/display")
DISPLAY=$display QT_QPA_PLATFORM=xcb "$app" &
app_pid=$!

# Each try is grabbed into a file of this run's own and moved to $out at the end, so two runs
# writing the same picture never read each other's.
shot=$work/shot.png

# Mean colourfulness of the player area; the grey screen around it has none, the sample's
# hue bands plenty.
player_saturation() {
    ffmpeg -v error -i "$shot" -vf "crop=375:479:0:98,signalstats,metadata=print:file=-" \
        -f null - | sed -n 's/^lavfi.signalstats.SATAVG=//p'
}

# The window needs a moment to map and draw its first frame, longer on a busy machine.
for _ in $(seq 60); do
    sleep 0.5
    kill -0 "$app_pid"
    ffmpeg -v error -y -f x11grab -video_size 375x667 -i "$display" -frames:v 1 "$shot"
    if awk -v s="$(player_saturation)" 'BEGIN { exit !(s > 5) }'; then
        mv "$shot" "$out"
        exit 0
    fi
done
mv "$shot" "$out"
echo "the main screen never showed the sample's frame; the last picture is $out" >&2
exit 1
