#!/usr/bin/env bash
# Runs every fuzz target for a few seconds (5 by default, FUZZ_SECONDS to
# change) from its seed corpus, as a smoke test: a crash, a sanitizer report
# or a broken invariant fails it. Builds the clang fuzz build in build-fuzz/
# (FUZZ_BUILD_DIR to change) first. Prints SKIP and succeeds where clang or
# libFuzzer is missing.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$(pwd)
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds=${FUZZ_SECONDS:-5}
targets=(fuzz_level fuzz_lines fuzz_bmp fuzz_script fuzz_headless fuzz_check)

clangxx=$(command -v clang++ || true)
if [ -z "$clangxx" ]; then
  echo "fuzz-smoke: SKIP (clang++ is not installed)"
  exit 0
fi
# libFuzzer ships with clang's runtime; a tiny program tells whether it links.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf '#include <cstdint>\n#include <cstddef>\nextern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n' > "$probe/p.cpp"
if ! "$clangxx" -fsanitize=fuzzer,address "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1; then
  echo "fuzz-smoke: SKIP (clang++ cannot link libFuzzer; install libclang-rt-dev or clang's runtime)"
  exit 0
fi

jobs=$(nproc 2>/dev/null || echo 2)
CXX="$clangxx" cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTIRVA_BUILD_FUZZ=ON -DTIRVA_SANITIZE=ON -DTIRVA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_all -j"$jobs"

# New inputs go to a scratch corpus, never into the committed seeds.
scratch="$build/smoke"
rm -rf "$scratch"
failed=()
for t in "${targets[@]}"; do
  mkdir -p "$scratch/$t" "$scratch/artifacts-$t"
  log="$scratch/$t.log"
  if "$build/fuzz/$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$scratch/artifacts-$t/" \
      "$scratch/$t" "$root/fuzz/corpus/$t" >"$log" 2>&1; then
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz-smoke: $t ok (${execs:-?} executions in ${seconds}s)"
  else
    echo "fuzz-smoke: $t FAILED; the end of its log ($log):" >&2
    tail -n 40 "$log" >&2
    ls "$scratch/artifacts-$t/" >&2 || true
    failed+=("$t")
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz-smoke: findings in ${failed[*]}" >&2
  exit 1
fi
echo "fuzz-smoke: all ${#targets[@]} targets ran ${seconds}s each without a finding"
