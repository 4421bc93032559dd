#!/usr/bin/env bash
# tirva --explore on the bundled demo: the end is reachable for both
# characters, with no dead end and nothing the level holds that play never
# reaches (the report is the two summary lines and nothing else), and each
# character's solution, replayed by the headless driver from the poster,
# ends the game. Arguments: tirva binary, source dir, build dir.
set -uo pipefail
tirva=$1 build=$3
game=$build/game
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$(dirname "${BASH_SOURCE[0]}")/lib/report.bash" counting

"$tirva" --explore --data "$game" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "exit status $status, wanted 0"
[ -s "$work/err" ] && fail "wrote to standard error: $(cat "$work/err")"
lines=$(wc -l <"$work/out")
grep -Eq '^hero: the end is reachable in [0-9]+ key presses \([0-9]+ states\)$' "$work/out" ||
  fail "no summary line for the hero"
grep -Eq '^friend: the end is reachable in [0-9]+ key presses \([0-9]+ states\)$' "$work/out" ||
  fail "no summary line for the friend"
[ "$lines" -eq 2 ] || fail "the report has warnings:"$'\n'"$(cat "$work/out")"

for who in hero friend; do
  "$tirva" --explore --data "$game" --character "$who" --solution "$work/$who.script" >"$work/$who.out" ||
    fail "--solution for the $who: exit status $?"
  presses=$(sed -n 's/.*reachable in \([0-9]*\) key presses.*/\1/p' "$work/$who.out")
  keys=$(grep -c '^key ' "$work/$who.script")
  choice=2
  [ "$who" = friend ] && choice=3
  [ "$keys" -eq $((presses + choice)) ] ||
    fail "the $who's solution has $keys keys, wanted $presses in play and $choice before it"
  last=$( (cat "$work/$who.script"; echo state) | "$tirva" --headless --size 16x12 --data "$game" | tail -1)
  case $last in
    *'"state":"STATE_END"'*) ;;
    *) fail "the $who's solution does not replay to the end: $last" ;;
  esac
done

finish "the demo can be finished by both characters, with no dead end, and the solutions replay"
