#!/usr/bin/env bash
# Installs what is missing, builds Reelhue with AddressSanitizer and UndefinedBehaviorSanitizer,
# warnings fatal, and runs every test in that build (build-asan). The tests are compiled and run
# once, under the sanitizers, so that the whole run fits a two-core machine (docs/benchmarks.md
# gives the figure).
#
# CI (.ci/run) checks two builds more, each of which fails on its own:
#   scripts/test.sh --plain builds the program and the benchmarks without sanitizers, optimised
#   as they are run, warnings fatal, in a tree of their own (build-ci), so a developer's build/
#   keeps its tests; `ctest` there runs them without the sanitizers. It runs no test, and on a
#   machine of many cores it cost a sixth of this command's time.
#   scripts/test.sh --tsan builds the media, engine and editor tests with ThreadSanitizer in a
#   tree of its own (build-tsan; only those tests and what they need, not the program, the
#   benchmarks or the other folders' tests) and runs them there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
# Many cases wait on the clock (a recording of two seconds, a clip playing), so on a small
# machine as many test processes as cores leave the cores idle: on two cores, four processes
# ran the sanitizer tests of four folders in a third to two fifths less wall time for the same
# CPU time (docs/benchmarks.md). Eight cores are kept busy as it is.
test_jobs=$((jobs <= 4 ? 2 * jobs : jobs))

# Runs one step and prints its wall and CPU time, so a log shows where a run's time goes.
step() {
    local TIMEFORMAT="step $1: wall %0R s, cpu %0U s user + %0S s sys"
    shift
    time "$@"
}

# CI's builds keep line tables only (-g1): enough for the sanitizers' reports, and much less to
# compile and link than full debug information. Batches of sixteen sources parse the shared
# headers half as often; on two cores that costs no parallelism and saves about 8% of the
# sanitizer build's CPU time.
ci_options=(-DREELHUE_WERROR=ON -DREELHUE_DEBUG_INFO=lines -DREELHUE_UNITY_BATCH=16)

if [[ "${1:-}" == "--plain" ]]; then
    step "plain build" scripts/build.sh build-ci "${ci_options[@]}" -DREELHUE_BUILD_TESTS=OFF
    exit 0
fi

if [[ "${1:-}" == "--tsan" ]]; then
    # Reports whose stacks pass through the system's own libraries (Mesa, Qt, FFmpeg), which
    # are not built with the sanitizer, are suppressed by scripts/tsan.supp; any other fails.
    export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp"
    # Everything runs several times slower under the sanitizer: the tests' waits for a loaded
    # clip or a first frame get eight times as long (four once let a wait for a player's frame
    # run out on a machine at load 30 to 60).
    export REELHUE_TEST_WAIT_SCALE=8
    step "thread sanitizer build" scripts/build.sh build-tsan "${ci_options[@]}" -DREELHUE_TSAN=ON \
        -DREELHUE_BUILD_BENCH=OFF -- media_tests engine_tests editor_tests
    # The editor's screenshot test runs the program, which this tree does not build; the
    # default run's sanitizer tests include it.
    step "thread sanitizer tests" ctest --test-dir build-tsan --output-on-failure -j "$test_jobs" \
        -L '^(media|engine|editor)$' -E '^MainScreenScreenshot$'
    exit 0
fi

# Leak checking stays off: Mesa and Qt keep process-lifetime allocations. The sanitizer's
# allocator otherwise hands freed memory back to the system every few seconds and clears the
# shadow of every large block by mapping fresh pages over it; the tests move many frames, and
# each of those costs page faults and a flush of every core's address cache, which on a
# virtual machine of many cores made up a third of the tests' time. Keeping the memory and
# clearing the shadow in place finds the same faults with about a tenth less CPU time
# (docs/benchmarks.md).
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:allocator_release_to_os_interval_ms=-1:clear_shadow_mmap_threshold=1073741824
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Everything runs two to three times slower under these sanitizers, and CI's machine may be
# busy besides: the tests' waits for a recording to start or a frame to show get three times
# as long. They wait for a condition, so a passing run takes no longer.
export REELHUE_TEST_WAIT_SCALE=3
step "sanitizer build" scripts/build.sh build-asan "${ci_options[@]}" -DREELHUE_SANITIZE=ON \
    -DREELHUE_BUILD_BENCH=OFF
step "sanitizer tests" ctest --test-dir build-asan --output-on-failure -j "$test_jobs"
