#!/usr/bin/env bash
# Installs a built tree into a fresh prefix and starts the installed program on its sample
# video, with nothing of the build tree in its environment:
#   scripts/check-install.sh <build tree> <folder> <screenshot.png>
# The prefix and the program's own folders are made fresh inside <folder> for each run and
# removed after it, so two runs in one tree never install over each other.
# Installs as the README says (stripped). Fails when the installed program still carries its
# symbols, the desktop entry does not validate, the icon is missing, or the installed program
# never shows the sample's frame (scripts/screenshot.sh).
set -euo pipefail
build=$1
out=$3
mkdir -p "$2"
home=$(mktemp -d "$2/run.XXXXXX")
trap 'rm -rf "$home"' EXIT
prefix=$home/prefix
export REELHUE_TMPDIR=$home/tmp REELHUE_DOCUMENTS=$home/Documents REELHUE_ALBUM=$home/Album \
    REELHUE_CONFIG=$home/config
cmake --install "$build" --strip --prefix "$prefix" >/dev/null
file -L "$prefix/bin/reelhue" | grep -q ', stripped$'
desktop-file-validate "$prefix/share/applications/reelhue.desktop"
test -s "$prefix/share/icons/hicolor/scalable/apps/reelhue.svg"
test -s "$prefix/share/reelhue/resources/sample.mp4"
# Without REELHUE_RESOURCES the program finds its resources beside its own folder.
env -u REELHUE_RESOURCES "$(dirname "$0")/screenshot.sh" "$prefix/bin/reelhue" "$out"
