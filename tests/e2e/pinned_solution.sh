#!/usr/bin/env bash
# A solution pinned in the game folder (images/solution-hero.txt), replayed
# by tirva --check: the template game with its hero's solution pinned checks
# clean; a wall painted across the way makes the check warn at the pinned
# file's line where the replay ends short of the end, and the status stays 0
# (a warning). Arguments: tirva binary, source dir, build dir.
set -uo pipefail
tirva=$1 build=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/lib/report.bash" counting

cp -r "$build/template" "$work/game"
"$tirva" --explore --data "$work/game" --character hero --solution "$work/game/images/solution-hero.txt" >/dev/null ||
  fail "--solution: exit status $?"
"$tirva" --check --data "$work/game" >"$work/clean" 2>&1 || fail "--check of the pinned game: exit status $?"
[ "$(cat "$work/clean")" = "$work/game/images/level.txt: 0 errors, 0 warnings" ] ||
  fail "the pinned game does not check clean: $(cat "$work/clean")"

# The row with the key gets a wall right of the start column: the pinned
# way (up, then right along that row) is cut.
level=$work/game/images/level.txt
grep -q $'^#\\.\\.k\\.\\.#\\.\\.#\r$' "$level" || fail "the template's key row is not where this test expects it"
sed -i $'s/^#\\.\\.k\\.\\.#\\.\\.#\r$/##.k..#..#\r/' "$level"
"$tirva" --check --data "$work/game" >"$work/broken" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "--check with a broken pinned solution: exit status $status, wanted 0"
last_key=$(grep -n '^key ' "$work/game/images/solution-hero.txt" | tail -1 | cut -d: -f1)
grep -Fq "$work/game/images/solution-hero.txt:$last_key: warning: the hero's pinned solution no longer reaches the end: after its last key (RIGHT) the hero is at " "$work/broken" ||
  fail "no warning at line $last_key of the pinned file: $(cat "$work/broken")"
tail -1 "$work/broken" | grep -q ': 0 errors, 1 warning$' || fail "the summary: $(tail -1 "$work/broken")"

finish "a pinned solution checks clean, and a wall across its way is warned at the pinned file's line"
