#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh <dir> [cmake options...] [-- targets...]
# Every target is built unless some are named after `--`.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1
shift
options=()
while (($#)) && [[ "$1" != "--" ]]; do
    options+=("$1")
    shift
done
[[ "${1:-}" == "--" ]] && shift
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$dir" ${1:+--target "$@"}
