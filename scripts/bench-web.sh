#!/usr/bin/env bash
# The browser build's benchmark: builds the site and a native Release build
# (build-release/) and prints each target with its ratio, all measured in one
# run (see tests/web/bench.mjs). Exit status 1 when a target is missed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
mkdir -p build-web
scripts/build-web.sh >build-web/bench-build.log 2>&1 || { cat build-web/bench-build.log >&2; exit 1; }
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DTIRVA_BUILD_BENCH=OFF >/dev/null
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 6 ] && jobs=6
# The native build's messages go to a log (shown when it fails).
log=build-release/bench-web-build.log
cmake --build build-release --target tirva demo_game -j"$jobs" >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
exec tests/web/run.sh build-release --bench
