#!/usr/bin/env bash
# Installs what is missing, builds Reelhue twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) with warnings fatal, and runs every test in both builds.
#
# scripts/test.sh --tsan instead builds the media, engine and editor tests with ThreadSanitizer
# in a tree of their own (build-tsan) and runs those three labels.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)

if [[ "${1:-}" == "--tsan" ]]; then
    # Reports whose stacks pass through the system's own libraries (Mesa, Qt, FFmpeg), which
    # are not built with the sanitizer, are suppressed by scripts/tsan.supp; any other fails.
    export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp"
    cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREELHUE_WERROR=ON \
        -DREELHUE_TSAN=ON -DREELHUE_BUILD_BENCH=OFF >/dev/null
    cmake --build build-tsan --target media_tests engine_tests editor_tests
    (cd build-tsan && ctest --output-on-failure -j "$jobs" -L '^(media|engine|editor)$')
    exit 0
fi

scripts/build.sh build -DREELHUE_WERROR=ON
(cd build && ctest --output-on-failure -j "$jobs")

# Leak checking stays off: Mesa and Qt keep process-lifetime allocations.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
scripts/build.sh build-asan -DREELHUE_WERROR=ON -DREELHUE_SANITIZE=ON -DREELHUE_BUILD_BENCH=OFF
(cd build-asan && ctest --output-on-failure -j "$jobs")
