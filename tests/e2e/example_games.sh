#!/usr/bin/env bash
# The example games the studio's New menu opens, as the build makes them:
# each checks clean and is finished by the explorer for both characters with
# no warning, and each solution, replayed from the poster, ends the game.
# Each also shows what it is for: the talking door says its lines one after
# another; the plate opens a door away from it and the chest is animated;
# the two characters start apart and the friend takes the hedge the hero
# cannot pass.
# Arguments: tirva binary, source dir, build dir.
set -uo pipefail
tirva=$1 src=$2 build=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$(dirname "${BASH_SOURCE[0]}")/lib/report.bash" counting

# Every example the studio lists is one the build made.
examples=$(grep -o '"id": *"[a-z]*"' "$src/examples/games.json" | sed 's/.*"\([a-z]*\)"$/\1/')
[ "$(wc -w <<<"$examples")" -eq 3 ] || fail "games.json lists: $examples"

# solution GAME WHO: the state after the WHO's shortest solution, replayed.
solution() {
  "$tirva" --explore --data "$build/examples/$1" --character "$2" --solution "$work/$1.$2.script" >/dev/null ||
    fail "$1: --solution for the $2: exit status $?"
  { cat "$work/$1.$2.script"; echo state; } | "$tirva" --headless --size 64x48 --data "$build/examples/$1" 2>&1 | tail -1
}

for game in $examples; do
  dir=$build/examples/$game
  [ -f "$dir/images/level.txt" ] || { fail "$game: no $dir/images/level.txt (is example_games built?)"; continue; }
  out=$(LC_ALL=C.UTF-8 "$tirva" --check --data "$dir" 2>&1)
  [ "$out" = "$dir/images/level.txt: 0 errors, 0 warnings" ] || fail "$game: --check says:"$'\n'"$out"
  out=$(LC_ALL=C.UTF-8 "$tirva" --explore --data "$dir" 2>&1)
  status=$?
  [ "$status" -eq 0 ] || fail "$game: --explore exit status $status"
  grep -Eq '^hero: the end is reachable in [0-9]+ key presses' <<<"$out" || fail "$game: no hero summary: $out"
  grep -Eq '^friend: the end is reachable in [0-9]+ key presses' <<<"$out" || fail "$game: no friend summary: $out"
  [ "$(wc -l <<<"$out")" -eq 2 ] || fail "$game: the explorer warns:"$'\n'"$out"
  for who in hero friend; do
    last=$(solution "$game" "$who")
    case $last in
      *'"state":"STATE_END"'*) ;;
      *) fail "$game: the $who's solution does not end the game: $last" ;;
    esac
  done
done

# The talking door: four lines, each shown until the next, then silence;
# the hero and the friend begin the talk in words of their own.
speech() {
  "$tirva" --headless --size 64x48 --data "$build/examples/speech" --start "$1" --at 5,2 |
    grep -o '"speech":"[^"]*"' | tr '\n' '|'
}
got=$(printf 'key RIGHT\ntick 1\nstate\ntick 26\nstate\ntick 21\nstate\ntick 26\nstate\n' | speech hero)
want='"speech":"Эй, дверь! Пусти!"|"speech":"Дверь молчит."|"speech":"Где-то в саду должен быть ключ."|"speech":""|'
[ "$got" = "$want" ] || fail "the door's talk for the hero: $got"
got=$(printf 'key RIGHT\ntick 1\nstate\n' | speech friend)
[ "$got" = '"speech":"Дверь, пропусти меня, пожалуйста."|' ] || fail "the door's talk for the friend: $got"

# The plate: after the solution the door far from it is open and the plate
# is grass; the chest has two pictures shown by turns.
last=$(solution mechanism hero)
grep -q '"#.....o.#"' <<<"$last" || fail "mechanism: the door is not open: $last"
grep -q '"#.....#c#"' <<<"$last" || fail "mechanism: the plate is still there: $last"
grep -q '^анимация 8' "$src/examples/mechanism/level.utf8.txt" || fail "mechanism: the chest is not animated"

# Two ways: the friend's way is the shorter, through the hedge, and leaves
# the key where it lies; the hero's takes the key and opens the door.
hero=$(solution two hero)
friend=$(solution two friend)
[ "$(grep -c . "$work/two.friend.script")" -lt "$(grep -c . "$work/two.hero.script")" ] ||
  fail "two: the friend's solution is not the shorter"
grep -q '"#k.sD..c#"' <<<"$friend" || fail "two: the friend took the key or opened the door: $friend"
grep -q '"#..so..c#"' <<<"$hero" || fail "two: the hero's way does not take the key and open the door: $hero"
# In Russian the explorer says the same in Russian.
out=$(LC_ALL=ru_RU.UTF-8 "$tirva" --explore --data "$build/examples/two" 2>&1)
[ "$out" = $'hero: конец достижим за 11 нажатий (169 состояний)\nfriend: конец достижим за 4 нажатия (181 состояние)' ] ||
  fail "two: the explorer in Russian says:"$'\n'"$out"
out=$(LC_ALL=ru_RU.UTF-8 "$tirva" --explore --data "$build/examples/two" --character hero --max-states 21 2>&1)
[ "$out" = 'hero: конец не найден (поиск остановлен на 21 состоянии)' ] || fail "two: a stopped search in Russian: $out"
finish "the example games check clean and both characters finish each"
