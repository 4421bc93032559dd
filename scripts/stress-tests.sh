#!/usr/bin/env bash
# Runs tests again and again under load, to find the ones that fail by
# chance before they throw away somebody's landing.
#
#   scripts/stress-tests.sh [N] [REGEX]
#
# N rounds (20 by default) of every test whose name matches the extended
# regular expression REGEX (all tests by default). The names are ctest's
# (AuthorOptions.Values, e2e.author_watch, wine.console: the ctest tests of
# build/ and, where it is built, build-windows/) and web.NAME for each
# browser test file tests/web/NAME.test.mjs. Build them first (./test does).
#
# Each round starts every chosen test at once, TIRVA_STRESS_JOBS at a time
# (the machine's cores + 4 by default, so that they crowd one another),
# while another build of the game runs beside them from start to end
# (a clean rebuild again and again, in build-stress/load). Rounds follow one
# another, so no test ever runs beside itself.
#
# At the end it lists every test that failed at least once, with its runs
# and failures, and where each failed run's output is (build-stress/); the
# status is 1 when one did. TIRVA_STRESS_BUILDS chooses the ctest folders
# ("build build-windows" by default; add build-asan for the sanitizer build).
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD

rounds=${1:-20}
pattern=${2:-.}
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || { echo "usage: scripts/stress-tests.sh [ROUNDS] [REGEX]" >&2; exit 2; }
cores=$(nproc 2>/dev/null || echo 2)
jobs=${TIRVA_STRESS_JOBS:-$((cores + 4))}
builds=${TIRVA_STRESS_BUILDS:-build build-windows}
out=$root/build-stress
rm -rf "$out/round-"* "$out/list"
mkdir -p "$out"

# The list of tests, one "KIND FOLDER NAME" a line: ctest tests of each
# build folder (the fixtures' set-up tests run once below, not in rounds),
# then the browser test files.
setups=()
for dir in $builds; do
  [ -f "$dir/CTestTestfile.cmake" ] || continue
  while IFS=$'\t' read -r role name; do
    if [ "$role" = setup ]; then
      setups+=("$dir $name")
    elif echo "$name" | grep -qE -- "$pattern"; then
      echo "ctest $dir $name"
    fi
  done < <(ctest --test-dir "$dir" --show-only=json-v1 2>/dev/null | python3 -c '
import json, sys
for t in json.load(sys.stdin)["tests"]:
    props = {p["name"] for p in t.get("properties", [])}
    print(("setup" if "FIXTURES_SETUP" in props else "test") + "\t" + t["name"])')
done >"$out/list"
if [ -f build-web/site/index.html ]; then
  for file in tests/web/*.test.mjs; do
    name=web.$(basename "$file" .test.mjs)
    echo "$name" | grep -qE -- "$pattern" && echo "web build-web $name"
  done >>"$out/list"
fi
count=$(wc -l <"$out/list")
[ "$count" -gt 0 ] || { echo "stress-tests: no built test matches '$pattern'" >&2; exit 2; }

# Fixture set-ups (the Wine prefix) once, before any round.
for setup in "${setups[@]}"; do
  read -r dir name <<<"$setup"
  ctest --test-dir "$dir" -R "^${name//./\\.}\$" >/dev/null 2>&1 ||
    { echo "stress-tests: the set-up $name in $dir failed" >&2; exit 1; }
done

# The browser tests' environment, made once by their runner.
if grep -q '^web ' "$out/list"; then
  [ -x build/tirva ] || { echo "stress-tests: the browser tests want build/tirva" >&2; exit 2; }
  tests/web/run.sh build --environment >"$out/web.env" ||
    { echo "stress-tests: the browser tests' set-up failed" >&2; exit 1; }
fi

# The build beside: clean rebuilds of the game until the rounds are over.
load_dir=$out/load
cmake -S . -B "$load_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIRVA_BUILD_BENCH=OFF >/dev/null
# A process group of its own, so that stopping it stops every compiler too.
setsid bash -c 'while :; do cmake --build "$0" --clean-first -j"$1" >/dev/null 2>&1; done' "$load_dir" "$cores" &
load_pid=$!
stop_load() {
  kill -- -"$load_pid" 2>/dev/null
  wait "$load_pid" 2>/dev/null
}
trap stop_load EXIT

# One run of one test: its output into LOG, its status into LOG.status.
run_one() {
  local kind=$1 dir=$2 name=$3 log=$4 status
  case "$kind" in
    ctest)
      ctest --test-dir "$dir" -R "^${name//./\\.}\$" -FA '.*' --output-on-failure >"$log" 2>&1
      status=$?
      # ctest passes when the name matched nothing; that is no run.
      grep -q '100% tests passed, 0 tests failed out of 1$' "$log" || [ $status -ne 0 ] || status=3
      ;;
    web)
      (
        set -a
        # shellcheck disable=SC1090
        source "$STRESS_OUT/web.env"
        set +a
        TMPDIR=$(mktemp -d "${TMPDIR:-/tmp}/tirva-stress-web.XXXXXX")
        export TMPDIR
        node --test "tests/web/${name#web.}.test.mjs"
        s=$?
        rm -rf "$TMPDIR"
        exit $s
      ) >"$log" 2>&1
      status=$?
      ;;
  esac
  echo "$status" >"$log.status"
}
export -f run_one
export STRESS_OUT=$out

echo "stress-tests: $count tests, $rounds rounds, $jobs at a time, a clean build running beside"
start=$SECONDS
for ((round = 1; round <= rounds; round++)); do
  mkdir -p "$out/round-$round"
  while read -r kind dir name; do
    printf '%s\0%s\0%s\0%s\0' "$kind" "$dir" "$name" "$out/round-$round/$name.log"
  done <"$out/list" | xargs -0 -n 4 -P "$jobs" bash -c 'run_one "$@"' _
  failed=$(grep -L '^0$' "$out/round-$round"/*.status 2>/dev/null | wc -l)
  echo "round $round of $rounds: $failed failed ($((SECONDS - start)) s so far)"
done
stop_load
trap - EXIT

# The figures: runs and failures per test that failed at least once.
status=0
echo
echo "stress-tests: $count tests x $rounds rounds in $((SECONDS - start)) s"
while read -r kind dir name; do
  runs=0 failures=0 logs=()
  for ((round = 1; round <= rounds; round++)); do
    log=$out/round-$round/$name.log
    [ -f "$log.status" ] || continue
    runs=$((runs + 1))
    if [ "$(cat "$log.status")" != 0 ]; then
      failures=$((failures + 1))
      logs+=("$log")
    fi
  done
  [ $failures -eq 0 ] && continue
  status=1
  echo "FAILED $failures of $runs runs: $name ($dir)"
  for log in "${logs[@]}"; do
    echo "  --- $log (status $(cat "$log.status")), its last lines:"
    tail -n 25 "$log" | sed 's/^/    /'
  done
done <"$out/list"
[ $status -eq 0 ] && echo "stress-tests: every run of every test passed"
exit $status
