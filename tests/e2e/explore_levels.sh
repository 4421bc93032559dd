#!/usr/bin/env bash
# tirva --explore through the real binary on small levels whose answers are
# known: a key walled off, an item lost before it is used, a button that
# walls the end off, an action on a cell that refuses entry, an item nobody
# acquires, a level only one character can finish, a wait of 2^31 - 1 ticks
# in the way, a level whose states explode, an open edge, a level with a
# long and a short way to the end, and a script too long to follow. Each
# checks the exact report and the exit status, and where there is a
# solution, that the headless driver replays it to the end.
# Arguments: tirva binary, source dir, build dir.
set -uo pipefail
tirva=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")  # the script changes folders
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

source "$(dirname "${BASH_SOURCE[0]}")/lib/report.bash" counting

# The cells most levels share: grass, a wall that says so, the end.
common='клетка
символ .
-клетка
клетка
символ #
действие "попытка пройти"
сказать Стена
ждать 2
-действие
-клетка
клетка
символ E
действие "попытка пройти"
конец
-действие
-клетка'

# make_level NAME: a game folder whose level (UTF-8, which the game reads
# too) is standard input. No pictures: the explorer needs none.
make_level() {
  mkdir -p "$1/images"
  cat >"$1/images/level.txt"
}

# explore NAME STATUS ARGS...: runs the explorer on game NAME and compares
# its output with "NAME.expected" and its exit status with STATUS. Nothing
# may go to standard error (it is no terminal here).
explore() {
  local name=$1 want=$2
  shift 2
  timeout 60 "$tirva" --explore --data "$name" "$@" >"$name.out" 2>"$name.err"
  local status=$?
  [ "$status" -eq "$want" ] || fail "$name: exit status $status, wanted $want"
  [ -s "$name.err" ] && fail "$name: wrote to standard error: $(cat "$name.err")"
  if ! diff -u "$name.expected" "$name.out" >"$name.diff"; then
    fail "$name: the report differs from what was expected:"
    cat "$name.diff"
  fi
}

# replays NAME CHARACTER: writes the solution for that character and checks
# that the headless driver, playing it from the poster, ends in STATE_END.
replays() {
  local name=$1 who=$2
  "$tirva" --explore --data "$name" --character "$who" --solution "$name.$who.script" >/dev/null 2>&1 ||
    fail "$name: --solution for the $who failed"
  local last
  last=$( (cat "$name.$who.script"; echo state) | timeout 120 "$tirva" --headless --size 16x12 --data "$name" | tail -1)
  case $last in
    *'"state":"STATE_END"'*) ;;
    *) fail "$name: the $who's solution does not replay to the end: $last" ;;
  esac
}

# --- the key lies behind walls: the end is not reachable, exit 1 -------------
make_level walled <<LEVEL
$common
клетка
символ k
действие "попытка пройти"
приобрести ключ
-действие
-клетка
клетка
символ D
действие "попытка пройти"
сказать Заперто
ждать 3
-действие
действие ключ Отпереть
изменить .
-действие
-клетка
предмет ключ
-предмет
карта
#######
#..DE##
####k##
#######
-карта
начало 1 1
LEVEL
cat >walled.expected <<'OUT'
hero: the end is not reachable (7 states)
walled/images/level.txt:13: warning: the action "попытка пройти" of cell "E" never runs for the hero
walled/images/level.txt:19: warning: the action "попытка пройти" of cell "k" never runs for the hero
walled/images/level.txt:29: warning: the action "ключ" of cell "D" never runs for the hero
walled/images/level.txt:33: warning: item "ключ" is never acquired by the hero
OUT
explore walled 1 --character hero
"$tirva" --explore --data walled --character hero --solution walled.script >/dev/null 2>walled.err
[ -e walled.script ] && fail "walled: a solution was written though the end is not reachable"
grep -q "no solution written" walled.err || fail "walled: no word that no solution was written: $(cat walled.err)"

# --- the key can be thrown away before the door: a dead end at that line -----
make_level lost <<LEVEL
$common
клетка
символ k
действие "попытка пройти"
приобрести ключ
изменитьрядом -1 0 .
-действие
-клетка
клетка
символ s
действие ключ Отпереть
потерять ключ
изменитьрядом 1 0 .
-действие
-клетка
клетка
символ D
действие "попытка пройти"
сказать Заперто
ждать 3
-действие
-клетка
предмет ключ
действие Выбросить
сказать "Он мне не нужен."
потерять ключ
-действие
-предмет
карта
#######
#k.sDE#
#######
-карта
начало 2 1
LEVEL
cat >lost.expected <<'OUT'
hero: the end is reachable in 5 key presses (67 states)
lost/images/level.txt:41: warning: dead end for the hero: after "потерять ключ" the end can no longer be reached (20 states, entered in 7 ways; the shortest: LEFT ENTER)
lost/images/level.txt: warning: dead ends for the hero: 20 of 67 states cannot reach the end any more
OUT
explore lost 0 --character hero
replays lost hero

# --- a button that walls the end off: a dead end at the line that closed it --
make_level closed <<LEVEL
$common
клетка
символ b
действие "попытка пройти"
сказать Щёлк
изменитьрядом 2 0 #
-действие
-клетка
карта
######
#b..E#
######
-карта
начало 2 1
LEVEL
cat >closed.expected <<'OUT'
hero: the end is reachable in 2 key presses (14 states)
closed/images/level.txt:21: warning: dead end for the hero: after "изменитьрядом 2 0 #" the end can no longer be reached (6 states, entered in 1 way; the shortest: LEFT)
closed/images/level.txt: warning: dead ends for the hero: 6 of 14 states cannot reach the end any more
OUT
explore closed 0 --character hero

# --- an action on a cell that refuses entry, an item nobody acquires --------
make_level refused <<LEVEL
$common
клетка
символ X
действие "попытка пройти"
сказать Камень
ждать 2
-действие
действие свеча Зажечь
сказать "Не сюда."
-действие
-клетка
предмет свеча
приобрести
-предмет
предмет меч
-предмет
карта
#####
#X.E#
#####
-карта
начало 2 1
LEVEL
cat >refused.expected <<'OUT'
hero: the end is reachable in 1 key press (5 states)
refused/images/level.txt:23: warning: the action "свеча" of cell "X" never runs for the hero
refused/images/level.txt:30: warning: item "меч" is never acquired by the hero
friend: the end is reachable in 1 key press (5 states)
refused/images/level.txt:23: warning: the action "свеча" of cell "X" never runs for the friend
refused/images/level.txt:30: warning: item "меч" is never acquired by the friend
OUT
explore refused 0

# --- only the hero's lines hold the end -------------------------------------
make_level onlyhero <<LEVEL
клетка
символ .
-клетка
клетка
символ E
действие "попытка пройти"
тирва
конец
-тирва
подруга
сказать "Мне туда не надо."
-подруга
-действие
-клетка
клетка
символ #
действие "попытка пройти"
сказать Стена
-действие
-клетка
карта
####
#.E#
####
-карта
начало 1 1
LEVEL
cat >onlyhero.expected <<'OUT'
hero: the end is reachable in 1 key press (5 states)
friend: the end is not reachable (5 states)
OUT
explore onlyhero 1
printf 'hero: the end is reachable in 1 key press (5 states)\n' >onlyhero.expected
explore onlyhero 0 --character hero
replays onlyhero hero

# --- the longest wait there is, on the way to the end: no hang --------------
make_level longwait <<LEVEL
клетка
символ .
-клетка
клетка
символ E
действие "попытка пройти"
сказать "Подожду…"
ждать 2147483647
конец
-действие
-клетка
клетка
символ #
действие "попытка пройти"
сказать Стена
-действие
-клетка
карта
####
#.E#
####
-карта
начало 1 1
LEVEL
cat >longwait.expected <<'OUT'
hero: the end is reachable in 1 key press (5 states)
OUT
explore longwait 0 --character hero
"$tirva" --explore --data longwait --character hero --solution longwait.script >/dev/null ||
  fail "longwait: --solution failed"
grep -qx 'tick 2147483647' longwait.script || fail "longwait: the solution does not wait it out: $(cat longwait.script)"

# --- a field of levers: far more states than the limit allows ---------------
{
  echo "$common"
  for c in a b c d e f g h; do
    up=$(echo "$c" | tr a-h 1-8)
    printf 'клетка\nсимвол %s\nдействие рычаг\nизменить %s\n-действие\n-клетка\n' "$c" "$up"
    printf 'клетка\nсимвол %s\nдействие рычаг\nизменить %s\n-действие\n-клетка\n' "$up" "$c"
  done
  printf 'предмет рычаг\nприобрести\n-предмет\nкарта\n##########\n#abcdefgh#\n#........#\n##########\n-карта\nначало 1 2\n'
} | make_level explosion
cat >explosion.expected <<'OUT'
hero: the end was not found (search stopped at 500 states)
OUT
explore explosion 1 --character hero --max-states 500

# --- an open edge: off the map the ways never end ---------------------------
make_level openedge <<LEVEL
$common
карта
#E#
#..
###
-карта
начало 1 1
LEVEL
cat >openedge.expected <<'OUT'
hero: the end is reachable in 1 key press (search stopped at 1000 states)
openedge/images/level.txt:19: warning: the hero can walk off the map from this row (keys from the start: RIGHT RIGHT); off the map every cell is open, so the ways never end and the search cannot finish: a border the character cannot pass closes the map
OUT
explore openedge 0 --character hero --max-states 1000

# --- a long way and a short way to the end: the short one is found ----------
# The keys are tried left first, so a search that took the first way it
# met would go left round the loop (14 presses); the shortest goes right.
make_level shortest <<LEVEL
$common
карта
##########
#........#
#.######.#
#...S..E.#
##########
-карта
начало 4 3
LEVEL
cat >shortest.expected <<'OUT'
hero: the end is reachable in 3 key presses (62 states)
OUT
explore shortest 0 --character hero
"$tirva" --explore --data shortest --character hero --solution shortest.script >/dev/null
keys=$(grep -c '^key ' shortest.script)
[ "$keys" -eq 5 ] || fail "shortest: $keys key lines in the solution, wanted 2 for the poster and choice and 3 in play"
[ "$(grep '^key ' shortest.script | tail -3 | tr '\n' ' ')" = "key RIGHT key RIGHT key RIGHT " ] ||
  fail "shortest: the solution is not three steps right: $(cat shortest.script)"
replays shortest hero
"$tirva" --explore --data shortest --character hero --solution "$work/no/such/folder/s.txt" >/dev/null 2>unwritable.err
status=$?
[ "$status" -eq 1 ] || fail "an unwritable --solution: exit status $status, wanted 1"
grep -q 'cannot write the solution' unwritable.err || fail "an unwritable --solution: $(cat unwritable.err)"

# --- progress: on standard error when it is a terminal, and only then -------
# (every run above checked that nothing goes to a standard error that is
# not one)
if command -v script >/dev/null; then
  script -qec "'$tirva' --explore --data explosion --character hero --max-states 5000 >tty.out" tty.log >/dev/null
  grep -q 'hero: [0-9]* states, depth [0-9]*, [0-9]* states/s' tty.log ||
    fail "no progress line on a terminal: $(tr '\r' '\n' <tty.log | head -5)"
  grep -qx 'hero: the end was not found (search stopped at 5000 states)' tty.out ||
    fail "the report changed on a terminal: $(cat tty.out)"
else
  echo "SKIP: no 'script' to run the explorer on a terminal"
fi

# --- a script longer than the explorer follows: reported with its line ------
# (the line running when it gives up: "пройти" takes ten ticks, then one
# "молчать" a tick, so after 100 000 ticks the 99 990th, at line 20 + 99 990)
{
  echo "$common"
  printf 'клетка\nсимвол L\nдействие "попытка пройти"\nпройти\n'
  for _ in $(seq 100010); do echo молчать; done
  printf -- '-действие\n-клетка\nкарта\n#####\n#.LE#\n#####\n-карта\nначало 1 1\n'
} | make_level endless
cat >endless.expected <<'OUT'
hero: the end is not reachable (4 states)
endless/images/level.txt:13: warning: the action "попытка пройти" of cell "E" never runs for the hero
endless/images/level.txt:100010: warning: the action "попытка пройти" of cell "L" has not finished 100000 ticks after the key that started it, so the explorer does not follow it further (keys from the start: RIGHT)
OUT
explore endless 1 --character hero

# --- usage: bad values, --solution without a character, foreign options ------
for args in "--max-states 0" "--max-states x" "--character nobody" "--solution s.txt" "--window 10x10" "--check"; do
  # shellcheck disable=SC2086
  "$tirva" --explore --data shortest $args >/dev/null 2>usage.err
  status=$?
  [ "$status" -eq 2 ] || fail "--explore $args: exit status $status, wanted 2"
  grep -q '^usage:' usage.err || fail "--explore $args: no usage message"
done
"$tirva" --max-states 5 --data shortest >/dev/null 2>&1
[ $? -eq 2 ] || fail "--max-states without --explore is no usage error"

# --- a level that does not load: each character's line keeps the place -----
make_level broken <<'LEVEL'
клетка
символ .
прыг
-клетка
LEVEL
cat >broken.expected <<'OUT'
hero: the level does not load (broken/images/level.txt:3): неизвестная команда прыг
friend: the level does not load (broken/images/level.txt:3): неизвестная команда прыг
OUT
explore broken 1

finish "the explorer's reports on the small levels are as expected"
