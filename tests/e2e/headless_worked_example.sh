#!/usr/bin/env bash
# Drives the real binary's headless driver through a level whose wall answers
# the first step with a four-line script, checking the state tick by tick,
# and plays a small level to its end screen.
set -euo pipefail
tirva=$1 src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game/images"

source "$(dirname "${BASH_SOURCE[0]}")/lib/report.bash"
# expect LINE_NUMBER SUBSTRING...: that line of the output holds every substring.
expect() { expect_line "$work/out" "$@"; }

# The worked example of the script engine: the wall to the right answers
# the first step with four lines.
write_level "$work/game/images/level.txt" <"$src/tests/data/wall_script_level.txt"

{
  echo "key ENTER"      # poster -> choice
  echo "key ENTER"      # choice -> the hero plays
  echo "state"
  echo "key RIGHT"
  for i in $(seq 1 15); do echo "tick"; echo "state"; done
} > "$work/script"
"$tirva" --headless --data "$work/game" --script "$work/script" > "$work/out" 2> "$work/err" \
  || fail "exit status $? ($(cat "$work/err"))"

expect 1 '"state":"STATE_IDLE"' '"x":5' '"y":4' '"line":-1' '"character":0'
expect 2 '"state":"STATE_IDLE","counter":0' '"x":5' '"line":1' '"speech":"Скрип"'
expect 3 '"state":"STATE_WAIT","counter":2' '"line":2' '"speech":"Скрип"'
expect 4 '"state":"STATE_WAIT","counter":1' '"line":2'
expect 5 '"state":"STATE_WAIT","counter":0' '"line":3' '"speech":""'
expect 6 '"state":"STATE_WALK","counter":256' '"line":4' '"x":5'
expect 15 '"state":"STATE_WALK","counter":-32' '"line":4' '"x":5'
expect 16 '"state":"STATE_IDLE","counter":0' '"line":-1' '"x":6' '"dx":1' '"dy":0'

# A small adventure played to its end: take the key, open the door with it,
# walk through and finish.
write_level "$work/game/images/level.txt" <"$src/tests/data/adventure_level.txt"

cat > "$work/script" <<'SCRIPT'
key ENTER
key ENTER
# the key cell hands over the key and turns into floor
key LEFT
tick 12
state
key RIGHT
tick 10
# the door is locked
key RIGHT
tick
state
tick 3
# the key used on the plate before the door opens it
key ENTER
tick 3
state
key RIGHT
tick 10
key RIGHT
tick
state
dump
tick 100
state
key ESCAPE
state
SCRIPT
"$tirva" --headless --data "$work/game" --script "$work/script" > "$work/out" 2> "$work/err" \
  || fail "exit status $? ($(cat "$work/err"))"
expect 1 '"state":"STATE_IDLE"' '"inventory":["ключ"]' '"map":["#######","#..LDE#","#######"]' '"x":2' '"dx":-1'
expect 2 '"speech":"Заперто"' '"x":3' '"line":1'
expect 3 '"state":"STATE_IDLE"' '"inventory":[]' '"selected":-1' '"map":["#######","#..L.E#","#######"]' '"line":-1'
expect 4 '"state":"STATE_END"' '"x":4'
expect 5 '"symbol":"k"' '"trigger":"попытка пройти"' '"caption":"Отпереть"' '"name":"ключ"' '"toolbar":false'
expect 6 '"state":"STATE_END"'
[[ $(wc -l < "$work/out") -eq 6 ]] || fail "ESCAPE did not end the run"

# A missing level: the message on stderr, status 1.
rm "$work/game/images/level.txt"
set +e
printf 'key ENTER\nkey ENTER\nstate\n' | "$tirva" --headless --data "$work/game" > "$work/out" 2> "$work/err"
status=$?
set -e
[[ $status -eq 1 ]] || fail "missing level gave status $status"
grep -qF 'Не удалось открыть файл .\images\level.txt' "$work/err" || fail "message: $(cat "$work/err")"
[[ ! -s "$work/out" ]] || fail "the run went on after the failed load"

# Bad script lines: the line number on stderr, status 2, nothing run after.
for bad in 'jump' 'tick x' 'key NOPE' 'size 0 10' 'key LEFT 1 2'; do
  set +e
  printf '# comment\n\nstate\n%s\nstate\n' "$bad" | "$tirva" --headless > "$work/out" 2> "$work/err"
  status=$?
  set -e
  [[ $status -eq 2 ]] || fail "'$bad' gave status $status"
  grep -q 'line 4' "$work/err" || fail "'$bad' message lacks the line: $(cat "$work/err")"
  [[ $(wc -l < "$work/out") -eq 1 ]] || fail "'$bad' did not stop the run"
done
# Bad options: usage and status 2.
set +e
"$tirva" --bogus > /dev/null 2>&1; s1=$?
"$tirva" --window 12 > /dev/null 2>&1; s2=$?
set -e
[[ $s1 -eq 2 && $s2 -eq 2 ]] || fail "bad options gave $s1 $s2"
echo ok
