#!/usr/bin/env bash
# The template game that the studio starts a new game from: its folder holds
# every picture the engine loads by itself (the 17 sprites, the screens, the
# toolbar) drawn by the project, its own and not the demo's; tirva --check
# finds nothing; tirva --explore finishes it for both characters with no
# warning, and each solution, replayed by the headless driver from the
# poster, picks up the key, opens the door and ends the game.
# Arguments: tirva binary, source dir, build dir.
set -uo pipefail
tirva=$1 build=$3
game=$build/template
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$(dirname "${BASH_SOURCE[0]}")/lib/report.bash" counting

[ -f "$game/images/level.txt" ] || fail "no $game/images/level.txt (is the template_game target built?)"

# The pictures the engine loads without the level naming them, each a
# bitmap of the size the engine uses, none a copy of the demo's.
for name in tirva tirva_f1 tirva_f2 tirva_l1 tirva_l2 tirva_b1 tirva_b2 tirva1 \
  podruga podruga_f1 podruga_f2 podruga_l1 podruga_l2 podruga_b1 podruga_b2 podruga_red podruga1 \
  poster choice end toolbar; do
  file=$game/images/$name.bmp
  if [ ! -f "$file" ]; then
    fail "no $name.bmp"
    continue
  fi
  [ "$(head -c 2 "$file")" = BM ] || fail "$name.bmp is no bitmap"
  if [ -f "$build/game/images/$name.bmp" ] && cmp -s "$file" "$build/game/images/$name.bmp"; then
    fail "$name.bmp is the demo's picture"
  fi
done

"$tirva" --check --data "$game" >"$work/check" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "--check: exit status $status"
[ "$(cat "$work/check")" = "$game/images/level.txt: 0 errors, 0 warnings" ] ||
  fail "--check says more than its summary:"$'\n'"$(cat "$work/check")"

"$tirva" --explore --data "$game" >"$work/explore" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "--explore: exit status $status"
[ -s "$work/err" ] && fail "--explore wrote to standard error: $(cat "$work/err")"
grep -Eq '^hero: the end is reachable in [0-9]+ key presses \([0-9]+ states\)$' "$work/explore" ||
  fail "no hero summary line: $(cat "$work/explore")"
grep -Eq '^friend: the end is reachable in [0-9]+ key presses \([0-9]+ states\)$' "$work/explore" ||
  fail "no friend summary line: $(cat "$work/explore")"
[ "$(wc -l <"$work/explore")" -eq 2 ] || fail "the explorer warns:"$'\n'"$(cat "$work/explore")"

# Each solution replayed: the key is taken (the map's k becomes grass and the
# key goes into the inventory), the door D opens (o), and the game ends.
for who in hero friend; do
  "$tirva" --explore --data "$game" --character "$who" --solution "$work/$who.script" >/dev/null ||
    fail "--solution for the $who: exit status $?"
  { cat "$work/$who.script"; echo state; } |
    "$tirva" --headless --size 64x48 --data "$game" >"$work/$who.states" 2>&1 ||
    fail "the $who's solution: headless exit status $?"
  last=$(tail -1 "$work/$who.states")
  case $last in
    *'"state":"STATE_END"'*) ;;
    *) fail "the $who's solution does not end the game: $last" ;;
  esac
  case $last in
    *'"#....so.c#"'*) ;;
    *) fail "the $who's solution ends with the door not open: $last" ;;
  esac
  grep -q '"#.....#..#"' <<<"$last" || fail "the map's last room row changed: $last"
  grep -q '"#..k..#..#"' <<<"$last" && fail "the key is still on the ground: $last"
done

finish "the template game checks clean and both characters finish it"
