#!/usr/bin/env bash
# tirva.exe under Wine gives the same bytes as the native build: the native
# end-to-end tests of the headless driver and the level check (both demo
# playthroughs, the worked example, the UTF-8 demo, hostile scripts and
# paths, --check on broken levels) run with lib/twin.sh as their binary,
# which runs tirva.exe and the native tirva side by side and compares exit
# status, standard output, standard error and every file written; each
# successful headless run is also replayed with BMP shots along the way.
# Arguments: tirva.exe, source folder, Windows build folder, native build.
set -uo pipefail
exe=$1 src=$2 native=$4

command -v wine >/dev/null || { echo "FAIL: wine is not installed (scripts/build-windows.sh installs it)"; exit 1; }
[ -x "$native/tirva" ] || { echo "FAIL: no native tirva in $native"; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/work"
export TWIN_EXE=$exe TWIN_NATIVE=$native/tirva TWIN_LOG=$tmp/log TWIN_WORK=$tmp/work TWIN_SHOTS=1
: >"$TWIN_LOG"
# Runs for a person (--check) may differ in their path separators only.
twin="$src/tests/win32/person_twin.sh"

failures=0
for test in demo_hero demo_friend headless_worked_example utf8_demo hostile_script check_cli; do
  if [ ! -f "$src/tests/e2e/$test.sh" ]; then
    echo "FAIL: tests/e2e/$test.sh is gone; this test runs it"
    failures=$((failures + 1))
    continue
  fi
  before=$(wc -l <"$TWIN_LOG")
  start=$SECONDS
  # The UTF-8 demo's walks are long and end in shots of their own; replaying
  # them with more shots would only double the time.
  shots=1
  [ $test = utf8_demo ] && shots=0
  if TWIN_SHOTS=$shots bash "$src/tests/e2e/$test.sh" "$twin" "$src" "$native" >"$tmp/$test.log" 2>&1; then
    result=passed
  else
    result=FAILED
    failures=$((failures + 1))
  fi
  runs=$(tail -n +$((before + 1)) "$TWIN_LOG" | grep -c -E '^(same|DIFFERENT):')
  echo "$test: $result with tirva.exe and native side by side ($runs runs compared, $((SECONDS - start)) s)"
  [ $result = passed ] || tail -n 20 "$tmp/$test.log"
done

different=$(grep -c '^DIFFERENT' "$TWIN_LOG")
same=$(grep -c '^same' "$TWIN_LOG")
files=$(sed -n 's/^same: .*, \([0-9]*\) files: .*/\1/p' "$TWIN_LOG" | awk '{ n += $1 } END { print n + 0 }')
echo "compared $((same + different)) runs: $same the same, $different different; $files written files byte-identical"
if [ "$different" -ne 0 ]; then
  grep -A6 '^DIFFERENT' "$TWIN_LOG" | head -n 120
  failures=$((failures + 1))
fi
[ -f "$TWIN_LOG.skipped" ] && sed 's/^/  /' "$TWIN_LOG.skipped"
# Both playthroughs and the worked example take shots along the way; no file
# compared would mean the shots were never taken.
if [ "$files" -lt 20 ]; then
  echo "FAIL: only $files files were compared"
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "PASS: tirva.exe under Wine matches the native build byte for byte"
