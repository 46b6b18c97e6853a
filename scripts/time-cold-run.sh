#!/usr/bin/env bash
# Times what CI does on a machine of N cores: a fresh clone of the current commit, no compiler
# cache, scripts/test.sh pinned to the first N cores. Prints the wall and CPU time of each step
# and of the whole run, then removes the clone. Run it on an otherwise quiet machine:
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
TIMEFORMAT="whole run on $cores cores: wall %0R s, cpu %0U s user + %0S s sys"
if ! { time CCACHE_DISABLE=1 taskset -c "0-$((cores - 1))" "$clone/scripts/test.sh" >"$log" 2>&1; } 2>"$clone/total.txt"; then
    tail -n 40 "$log" >&2
    echo "scripts/test.sh failed; above is the end of its log" >&2
    exit 1
fi
grep '^step ' "$log"
cat "$clone/total.txt"
