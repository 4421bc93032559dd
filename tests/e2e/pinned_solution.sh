#!/usr/bin/env bash
# A solution pinned in the game folder (images/solution-hero.txt), replayed
# by tirva --check: the template game with its hero's solution, as
# --explore --solution writes it, pinned checks clean; a wall painted across
# the way makes the check warn at the pinned file's line of the move that now
# goes elsewhere (the file says where each move left the hero), and the
# status stays 0 (a warning). Arguments: tirva binary, source dir, build dir.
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
pin=$work/game/images/solution-hero.txt
grep -q '^# then: ' "$pin" || fail "--solution wrote no place after its moves: $(cat "$pin")"
# The first move whose "then" line the broken level no longer matches: the
# move that walks into the new wall, not the last key of the file.
warning=$(grep -F "$pin:" "$work/broken")
line=$(printf '%s\n' "$warning" | sed -n "s|^$pin:\([0-9]*\): warning: .*|\1|p")
[ -n "$line" ] || fail "no warning at a line of the pinned file: $(cat "$work/broken")"
last_key=$(grep -n '^key ' "$pin" | tail -1 | cut -d: -f1)
[ "$line" -lt "$last_key" ] || fail "warned at line $line, the last key ($last_key), not at the failing move"
sed -n "${line}p" "$pin" | grep -q '^key ' || fail "line $line of the pin is no key: $(sed -n "${line}p" "$pin")"
printf '%s\n' "$warning" | grep -Eq "the hero's pinned solution no longer reaches the end: [A-Z]+ here now leaves the hero at \([0-9]+, [0-9]+\) STATE_[A-Z]+ .*, where it was at \([0-9]+, [0-9]+\) " ||
  fail "the warning does not say where the move leads now and did then: $warning"
tail -1 "$work/broken" | grep -q ': 0 errors, 1 warning$' || fail "the summary: $(tail -1 "$work/broken")"

finish "a pinned solution checks clean, and a wall across its way is warned at the pinned file's line"
