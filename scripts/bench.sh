#!/usr/bin/env bash
# Builds a Release tree in build-release-bench/ and runs every benchmark
# program five times over, printing the medians with their ratio counters.
# Extra arguments go to each program (e.g. --benchmark_filter=PlayField).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-release-bench"
programs=(frame_bench screens_bench load_bench check_bench explore_bench map_bench)

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTIRVA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${programs[@]}" >/dev/null

echo "cores: $(nproc)   $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "ratio: this benchmark's time (or peak memory, for loads) over its baseline's, measured in the same run"
for program in "${programs[@]}"; do
  echo
  echo "== $program"
  # The full results (every aggregate) stay in the build tree as JSON.
  "$build/bench/$program" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$build/bench/$program.json" --benchmark_out_format=json "$@" 2>/dev/null |
    grep -E '^Benchmark|_median' || true
done
