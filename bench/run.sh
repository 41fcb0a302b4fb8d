#!/usr/bin/env bash
# Runs every benchmark case (bench/cases/*.sh, or the ones named) against the
# build in BUILD (default build/). Scratch files go to BENCH_DIR
# (default /tmp/videorepair-bench), which needs a few GiB (the per-family
# cases about 10 GiB).
#   bench/run.sh            all cases
#   bench/run.sh mov avi    only bench/cases/mov.sh and bench/cases/avi.sh
#   bench/run.sh phone      every bench/cases/phone_*.sh (a name without a
#                           case of its own runs the cases NAME_*)
# BENCH_PAIRS, BENCH_CPUS and BENCH_MAKE_ONLY: see bench/lib.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export BUILD=${BUILD:-$root/build}
export BENCH_DIR=${BENCH_DIR:-/tmp/videorepair-bench}
command -v bc >/dev/null || { echo "bench needs bc" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "bench needs /usr/bin/time (package time)" >&2; exit 1; }
mkdir -p "$BENCH_DIR"
# shellcheck source=bench/lib.sh
source "$root/bench/lib.sh"
cases=()
for c in "$@"; do
  if [ -f "$root/bench/cases/$c.sh" ]; then
    cases+=("$c")
  else
    found=0
    for f in "$root"/bench/cases/"$c"_*.sh; do
      [ -f "$f" ] && { cases+=("$(basename "$f" .sh)"); found=1; }
    done
    [ $found = 1 ] || { echo "no bench case $c" >&2; exit 1; }
  fi
done
if [ $# -eq 0 ]; then
  for f in "$root"/bench/cases/*.sh; do cases+=("$(basename "$f" .sh)"); done
fi
for c in "${cases[@]}"; do
  # shellcheck disable=SC1090
  source "$root/bench/cases/$c.sh"
done
