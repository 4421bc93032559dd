#!/usr/bin/env bash
# The Wine tests pass from a checkout anywhere: the repository cloned into a
# folder only its owner may enter, on a path with spaces and Cyrillic
# letters, and the end-to-end Wine tests run from there: tirva.exe beside the
# native build on the native end-to-end scripts (wine_headless.sh, whose
# hostile_script plays as another user through the clone's lib/twin.sh),
# hostile input (wine_hostile.sh) and Cyrillic game folders
# (wine_cyrillic.sh), tirva.exe started from the clone's path. Nothing is
# built: tirva.exe, the native tirva and the demo game are copied into the
# clone's build folders; the Windows unit tests are not run again (they hold
# the source folder's path as built, and nothing in them depends on where it
# is). The Wine prefix stays the one the other Windows tests made.
# Arguments: tirva.exe, source folder, Windows build folder, native build.
set -uo pipefail
exe=$1 src=$2 native=$4
source "$src/tests/e2e/lib/clone.bash"
trap clone_cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

command -v wine >/dev/null || { echo "FAIL: wine is not installed (scripts/build-windows.sh installs it)"; exit 1; }
[ -x "$native/tirva" ] || { echo "FAIL: no native tirva in $native"; exit 1; }
[ -f "$native/game/images/level.txt" ] || { echo "FAIL: no demo game in $native/game"; exit 1; }
make_clone "$src" || { echo "SKIP: no clone to test ($clone_skip)"; exit 0; }

mkdir -p "$clone/build-windows"
cp -- "$exe" "$clone/build-windows/tirva.exe"
clone_copy_build "$native"

for test in wine_headless wine_hostile wine_cyrillic; do
  if [ ! -f "$clone/tests/win32/$test.sh" ]; then
    fail "tests/win32/$test.sh is gone; this test runs it"
    continue
  fi
  start=$SECONDS
  if bash "$clone/tests/win32/$test.sh" "$clone/build-windows/tirva.exe" "$clone" "$clone/build-windows" \
      "$clone/build" >"$clone_root/$test.log" 2>&1; then
    echo "$test: passed from the clone ($((SECONDS - start)) s)"
    grep -h '^SKIP' "$clone_root/$test.log"
  else
    fail "$test failed from the clone; the end of its output:"
    tail -n 25 "$clone_root/$test.log"
  fi
done
[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "PASS: the Wine tests pass from a private clone at '$clone'"
