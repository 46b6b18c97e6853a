#!/usr/bin/env bash
# Times what CI does on a machine of N cores: a fresh clone of the current commit, no compiler
# cache, .ci/run (scripts/test.sh, then its --plain and --tsan runs) pinned to the first N cores.
# Prints the wall and CPU time of each step as it ends and of the whole run, then removes the
# clone. Run it on an otherwise quiet machine:
#   scripts/time-cold-run.sh [cores]    (default 2)
set -euo pipefail
cd "$(dirname "$0")/.."
cores=${1:-2}
if [ "$cores" -gt "$(nproc)" ]; then
    echo "this machine has only $(nproc) cores" >&2
    exit 1
fi

clone=$(mktemp -d "${TMPDIR:-/tmp}/reelhue-cold-run.XXXXXX")
trap 'rm -rf "$clone"' EXIT
git clone --quiet --no-hardlinks . "$clone"
git -C "$clone" checkout --quiet "$(git rev-parse HEAD)"

log=$clone/run.log
echo "timing .ci/run of $(git rev-parse --short HEAD) on $cores cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
# The run goes on in the background; each step's line is shown as the step ends.
(
    set +e
    TIMEFORMAT="whole run on $cores cores: wall %0R s, cpu %0U s user + %0S s sys"
    time {
        CCACHE_DISABLE=1 taskset -c "0-$((cores - 1))" "$clone/.ci/run" >"$log" 2>&1
        echo $? >"$clone/status"
    }
) 2>"$clone/total.txt" &
runner=$!
touch "$log"
# Each step's line is preceded by the time since the run began: where the sanitizer tests end,
# the README's test command (scripts/test.sh) has ended.
start=$SECONDS
tail -n +1 -F --pid=$runner "$log" 2>/dev/null | grep --line-buffered '^step ' \
    | while IFS= read -r line; do echo "[at $((SECONDS - start)) s] $line"; done || true
wait $runner
if [ "$(cat "$clone/status")" -ne 0 ]; then
    # The clone goes; the log stays, since the output of the tests that failed stands far above
    # its end.
    kept=$(mktemp "${TMPDIR:-/tmp}/reelhue-cold-run-failed.XXXXXX.log")
    cp "$log" "$kept"
    tail -n 40 "$log" >&2
    echo ".ci/run failed; above is the end of its log, kept whole in $kept" >&2
    exit 1
fi
cat "$clone/total.txt"
echo "load average at the end $(cut -d' ' -f1-3 /proc/loadavg)"
