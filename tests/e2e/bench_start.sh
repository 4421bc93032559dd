#!/usr/bin/env bash
# Each benchmark program starts, runs one small benchmark, reports its ratio
# counter and exits 0. The timings themselves are scripts/bench.sh's job.
# Arguments: tirva binary, source dir, build dir.
set -euo pipefail

dir="$3/bench"
declare -A filters=(
  [frame_bench]='^BM_PlayField/1024/768$'
  [screens_bench]='^BM_Screen/choice/1920/1080$'
  [load_bench]='^BM_LoadLevel/1$'
  [check_bench]='^BM_CheckLevel/1024/'
  [explore_bench]='^BM_ExploreDemo'
  [map_bench]='^BM_MapPng/8'
)

for program in frame_bench screens_bench load_bench check_bench explore_bench map_bench; do
  if [[ ! -x "$dir/$program" ]]; then
    echo "skipped: $dir/$program is not built (configure with -DTIRVA_BUILD_BENCH=ON)"
    exit 0
  fi
done

status=0
for program in frame_bench screens_bench load_bench check_bench explore_bench map_bench; do
  out="$("$dir/$program" --benchmark_filter="${filters[$program]}" --benchmark_min_time=0.01 \
    --benchmark_format=json 2>/dev/null)" || {
    echo "FAIL: $program exited with status $?"
    status=1
    continue
  }
  if ! grep -q '"ratio"' <<<"$out"; then
    echo "FAIL: $program ran no benchmark that reports a ratio"
    status=1
  elif grep -q '"error_occurred": true' <<<"$out"; then
    echo "FAIL: $program reported an error:"
    grep '"error_message"' <<<"$out"
    status=1
  else
    echo "ok: $program"
  fi
done
exit "$status"
