#!/usr/bin/env bash
# Installs what is missing, builds Reelhue and starts the editor on its built-in sample video.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build -DREELHUE_BUILD_TESTS=OFF
exec build/app/reelhue "$@"
