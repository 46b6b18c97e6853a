#!/usr/bin/env bash
# Installs what is missing, then builds the program alone in its release form in
# build-release/: optimised, without tests or benchmarks. `cmake --install build-release
# --strip` installs it and `cpack` in build-release/ packages it (README, "Installing").
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The later build type overrides the one scripts/build.sh passes for working trees.
scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release -DREELHUE_BUILD_TESTS=OFF \
    -DREELHUE_BUILD_BENCH=OFF -- reelhue
