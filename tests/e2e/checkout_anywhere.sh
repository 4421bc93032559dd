#!/usr/bin/env bash
# The end-to-end tests pass from a checkout anywhere: the repository cloned
# into a folder only its owner may enter, on a path with spaces and Cyrillic
# letters, and the tests that depend on where the tree sits run from there,
# with temporary folders on such a path too: the ones that play as another
# user (the program is copied for that user, since it cannot enter the
# clone), the checker's and the players' tests that print and take paths,
# and the folder package made by the clone's script. Nothing is built: the
# build under test's program and demo game are copied into the clone's
# build folder, which is where the clone's own build would put them.
# Arguments: tirva binary, source dir, build dir.
set -euo pipefail
tirva=$1 src=$2 build=$3
source "$(dirname "${BASH_SOURCE[0]}")/lib/report.bash" counting
source "$(dirname "${BASH_SOURCE[0]}")/lib/clone.bash"
trap clone_cleanup EXIT

make_clone "$src" || { echo "SKIP: no clone to test ($clone_skip)"; exit 0; }
[ "$(stat -c %a "$clone_root")" = 700 ] || fail "the clone's folder is not private"
[ -f "$build/game/images/level.txt" ] || fail "the build has no demo game (cmake --build $build --target demo_game)"

clone_copy_build "$build"
# The program under test, which may be another build's than the demo's.
cp -- "$tirva" "$clone/build/tirva"
# The tests' own scratch folders on a path with Cyrillic letters, one that
# other users may enter (the tests that switch user need that). Not with a
# space: xvfb-run cannot start with one in its temporary folder.
scratch="$(mktemp -d)/временные"
mkdir -p "$scratch"
chmod 755 "$(dirname "$scratch")" "$scratch"
trap 'clone_cleanup; rm -rf "$(dirname "$scratch")"' EXIT

for test in hostile_script readonly_and_nodisplay check_cli check_every_problem demo_hero utf8_demo \
    author_map package_folder; do
  if [ ! -f "$clone/tests/e2e/$test.sh" ]; then
    fail "tests/e2e/$test.sh is gone; this test runs it"
    continue
  fi
  start=$SECONDS
  if TMPDIR="$scratch" bash "$clone/tests/e2e/$test.sh" "$clone/build/tirva" "$clone" "$clone/build" \
      >"$scratch/$test.log" 2>&1; then
    echo "$test: passed from the clone ($((SECONDS - start)) s)"
    grep -h '^SKIP' "$scratch/$test.log" || true
  else
    fail "$test failed from the clone; the end of its output:"
    tail -n 20 "$scratch/$test.log"
  fi
done
finish "the end-to-end tests pass from a private clone at '$clone'"
