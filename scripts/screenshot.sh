#!/usr/bin/env bash
# Starts the built editor on a virtual X display and saves a picture of its window:
#   scripts/screenshot.sh <reelhue executable> <output.png>
# The picture shows the main screen as a user first sees it.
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
# The window needs a moment to map and draw its first frames.
sleep 4
kill -0 "$app_pid"
ffmpeg -v error -y -f x11grab -video_size 375x667 -i "$display" -frames:v 1 "$out"
