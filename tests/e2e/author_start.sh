#!/usr/bin/env bash
# --start and F5 through the headless driver: --start hero|friend plays
# exactly as picking that character on the choice screen and pressing Enter
# (the same states tick for tick, in the demo); F5 (key 116) reads a changed
# level again and starts play from the start with the same character, a
# broken level's message and line go to stderr while the run goes on, and
# F5 on the poster does what any key does there. Bad --start and --watch
# uses give status 2; --start on a level that does not load gives 1.
# Arguments: tirva binary, source dir, build dir.
set -uo pipefail
tirva=$1 build=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/lib/report.bash" counting

# --- the same game as through the choice screen ---------------------------
play='key UP
tick 60
state
key LEFT
tick 30
state
key ENTER
tick 5
state'
for who in hero friend; do
  keys=$'key ENTER\nkey ENTER'
  [ "$who" = friend ] && keys=$'key ENTER\nkey RIGHT\nkey ENTER'
  printf '%s\n%s\n' "$keys" "$play" | "$tirva" --headless --data "$build/game" >"$work/keyed" 2>&1 ||
    fail "$who: the keyed run failed: $(cat "$work/keyed")"
  printf '%s\n' "$play" | "$tirva" --headless --start "$who" --data "$build/game" >"$work/started" 2>&1 ||
    fail "$who: the --start run failed: $(cat "$work/started")"
  cmp -s "$work/keyed" "$work/started" || {
    fail "--start $who differs from the choice screen's way:"
    diff "$work/keyed" "$work/started"
  }
  want=0
  [ "$who" = friend ] && want=1
  grep -q "\"character\":$want" "$work/started" || fail "--start $who plays another character"
done
# The first state after --start is play, before any tick.
echo state | "$tirva" --headless --start friend --data "$build/game" | grep -q '"state":"STATE_IDLE".*"character":1' ||
  fail "--start friend does not begin in play"

# --- F5 in the headless driver, with the level changed between commands ------
game="$work/game"
mkdir -p "$game/images"
convert -size 128x96 xc:red -type TrueColor "BMP3:$game/images/red.bmp"
level() {
  printf 'клетка\nсимвол a\nкартинка .\\images\\red.bmp\n-клетка\nкарта\n%s\n-карта\nначало 1 0\n' "$1" \
    >"$game/images/level.txt"
}
level aaa
coproc GAME { "$tirva" --headless --start friend --data "$game" 2>"$work/err"; }
# Bash unsets GAME_PID once the coprocess has ended, which can be before the
# wait below: the id is kept here.
game_pid=$GAME_PID
ask() {
  printf '%s\n' "$@" >&"${GAME[1]}"
  local line
  IFS= read -r -t 10 line <&"${GAME[0]}" || { echo "(no answer)"; return; }
  echo "$line"
}
first=$(ask "key RIGHT" "tick 20" state)
[[ "$first" == *'"x":2'*'"map":["aaa"]'* ]] || fail "before F5: $first"
level abba
got=$(ask "key 116" state)
[[ "$got" == *'"state":"STATE_IDLE"'*'"x":1,"y":0'*'"character":1'*'"map":["abba"]'* ]] ||
  fail "F5 did not start the changed level again from its start: $got"
printf 'клетка\nсимвол a\n' >"$game/images/level.txt"
got=$(ask "key 116" "tick 3" state)
[[ "$got" == *'"tick"'* ]] || fail "the run ended after F5 on a broken level: $got"
sleep 0.2
grep -q "images/level.txt:1: error:" "$work/err" || fail "F5 on a broken level: stderr is '$(cat "$work/err")'"
level ccc
got=$(ask "key 116" state)
[[ "$got" == *'"map":["ccc"]'*'"error":""'* ]] || fail "F5 after mending: $got"
exec {GAME[1]}>&-
wait "$game_pid"
status=$?
[ "$status" -eq 0 ] || fail "the F5 run ended with status $status"

# F5 on the poster is any key: it leaves the poster, reloading nothing.
got=$(printf 'key 116\nstate\n' | "$tirva" --headless --data "$game")
[[ "$got" == *'"state":"STATE_CHOICE"'* ]] || fail "F5 on the poster: $got"

# --- bad uses ----------------------------------------------------------------
for args in "--start" "--start wizard" "--start HERO" "--headless --watch" "--check --start hero" \
    "--check --watch"; do
  # shellcheck disable=SC2086
  "$tirva" $args --data "$game" </dev/null >/dev/null 2>&1
  status=$?
  [ "$status" -eq 2 ] || fail "'$args' gives status $status, not 2"
done
printf 'клетка\nсимвол a\n' >"$game/images/level.txt"
echo state | "$tirva" --headless --start hero --data "$game" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "--start on a broken level gives status $status, not 1"
[ -s "$work/out" ] && fail "--start on a broken level still ran the script: $(cat "$work/out")"

finish "--start plays as the choice screen does for both characters; F5 reloads in the headless driver"
