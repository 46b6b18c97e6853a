#!/usr/bin/env bash
# Installs what is missing, builds Reelhue twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) with warnings fatal, and runs every test in both builds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)

scripts/build.sh build -DREELHUE_WERROR=ON
(cd build && ctest --output-on-failure -j "$jobs")

# Leak checking stays off: Mesa and Qt keep process-lifetime allocations.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
scripts/build.sh build-asan -DREELHUE_WERROR=ON -DREELHUE_SANITIZE=ON -DREELHUE_BUILD_BENCH=OFF
(cd build-asan && ctest --output-on-failure -j "$jobs")
