#!/usr/bin/env bash
# Play from a place: --start with --at COLUMN,ROW and --holding NAME,NAME
# starts play on that cell holding exactly those items, with --headless and
# in the window. In the template, next to the locked door holding the key,
# Enter opens it and three steps right reach the chest: the end picture
# shows, in the window as in the driver, where the same keys from the
# level's own start do not end the game. A place off the map, an item the
# level lacks, a bad value and --at without --start are usage errors
# (status 2, with a message); F5 starts again at the place. Arguments: tirva binary, source dir, build dir.
set -uo pipefail
tirva=$1 build=$3
game=$build/template

source "$(dirname "${BASH_SOURCE[0]}")/lib/x_screen.bash"

# --- headless -----------------------------------------------------------------
state=$(printf 'state\n' | "$tirva" --headless --data "$game" --start hero --at 3,2 --holding ключ 2>&1)
case $state in
  *'"state":"STATE_IDLE"'*'"x":3,"y":2,'*'"inventory":["ключ"],"selected":0,'*'"character":0'*) ;;
  *) fail "--start hero --at 3,2 --holding ключ: $state" ;;
esac
state=$(printf 'state\n' | "$tirva" --headless --data "$game" --start friend --at 2,3 2>&1)
case $state in
  *'"x":2,"y":3,'*'"inventory":[],'*'"character":1'*) ;;
  *) fail "--start friend --at 2,3: $state" ;;
esac

# F5 (key 116) starts play again from the same place, with the same items.
state=$(printf 'key RIGHT\ntick 20\nkey 116\nstate\n' |
  "$tirva" --headless --data "$game" --start hero --at 3,2 --holding ключ 2>/dev/null | tail -1)
[[ $state == *'"x":3,"y":2,'*'"inventory":["ключ"]'* ]] || fail "F5 after --at 3,2 --holding ключ: $state"

open_door='key ENTER
tick 60
key RIGHT
tick 20
key RIGHT
tick 20
key RIGHT
tick 80
state'
end=$(printf '%s\n' "$open_door" | "$tirva" --headless --data "$game" --start hero --at 5,2 --holding ключ | tail -1)
[[ $end == *'"state":"STATE_END"'* ]] || fail "next to the door with the key, the same keys do not end the game: $end"
end=$(printf '%s\n' "$open_door" | "$tirva" --headless --data "$game" --start hero | tail -1)
[[ $end == *'"state":"STATE_END"'* ]] && fail "from the level's start the keys that open the door end the game too"

# --- usage errors ---------------------------------------------------------------
usage() {  # usage WHAT MESSAGE ARGS...: status 2 and MESSAGE on stderr
  local what=$1 message=$2
  shift 2
  printf 'state\n' | "$tirva" --headless --data "$game" "$@" >"$tmp/out" 2>"$tmp/err"
  local status=$?
  [ "$status" -eq 2 ] || fail "$what: status $status, wanted 2"
  grep -qF -- "$message" "$tmp/err" || fail "$what: stderr lacks '$message': $(cat "$tmp/err")"
  [ -s "$tmp/out" ] && fail "$what: the game ran: $(cat "$tmp/out")"
}
usage "a column off the map" "column 10, row 2 is off the map: row 2 has columns 0 to 9" --start hero --at 10,2
usage "a row off the map" "column 1, row 5 is off the map: its rows are 0 to 4" --start hero --at 1,5
usage "an item the level lacks" 'the level has no item "меч" (its items: "ключ")' --start hero --at 1,2 --holding ключ,меч
usage "no column and row" "bad --at '3'" --start hero --at 3
usage "a negative column" "bad --at '-1,2'" --start hero --at -1,2
usage "an empty name" "bad --holding 'ключ,'" --start hero --holding ключ,
usage "--at without --start" "--at and --holding need --start" --at 3,2
usage "--holding without --start" "--at and --holding need --start" --holding ключ
usage "beside --check" "--check takes no option but --data" --check --at 3,2 --start hero
for window_only in "--record $tmp/r.txt"; do
  "$tirva" --data "$game" --start hero --at 3,2 $window_only >/dev/null 2>"$tmp/err"
  [ $? -eq 2 ] && grep -q "cannot be used with --at" "$tmp/err" || fail "--record with --at: $(cat "$tmp/err")"
done

# --- the window -------------------------------------------------------------------
require_tools "the window part of the play-from test" Xvfb xdotool import compare timeout
start_x_screen
# SDL's desktop-bus connection keeps a buffer until the process ends; the
# sanitizer build would count it as a leak of the game's.
printf 'leak:libdbus-1.so\n' >"$tmp/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$tmp/lsan.supp"
# The driver draws each stage the keys pass through: the door open, each
# step taken, the end picture. While a script runs the game ignores keys,
# so the window gets its next key only once it shows the stage before it.
# Away from the end the chest's two frames alternate, so a stage is either
# of two pictures, eight ticks apart.
"$tirva" --headless --data "$game" --size 640x480 --start hero --at 5,2 --holding ключ >/dev/null <<STAGES \
  || fail "the driver's stage shots"
key ENTER
tick 60
shot $tmp/open-a.bmp
tick 8
shot $tmp/open-b.bmp
key RIGHT
tick 20
shot $tmp/step1-a.bmp
tick 8
shot $tmp/step1-b.bmp
key RIGHT
tick 20
shot $tmp/step2-a.bmp
tick 8
shot $tmp/step2-b.bmp
key RIGHT
tick 80
shot $tmp/end.bmp
STAGES
# await_window_shows WHAT SHOT...: waits until the window shows one of the
# shots; false, with a failure naming WHAT, when it does not in time.
await_window_shows() {
  local what=$1 shot diff="" i
  shift
  for ((i = 0; i < X_WAIT_SECONDS * 5; i++)); do
    timeout 10 import -window "$window" "$tmp/window.png" 2>/dev/null
    for shot in "$@"; do
      diff=$(compare -metric AE "$tmp/window.png" "$shot" null: 2>&1)
      [ "$diff" = 0 ] && return 0
    done
    sleep 0.2
  done
  cp "$tmp/window.png" "$build/author_play_from_window.png" 2>/dev/null
  fail "the window does not show $what within $X_WAIT_SECONDS s ($diff pixels differ from the driver's; shot kept in the build folder)"
  return 1
}
start_window "$tirva" --window 640x480 --data "$game" --start hero --at 5,2 --holding ключ
send_keys "$window" Return &&
  await_window_shows "the door opened by the key" "$tmp/open-a.bmp" "$tmp/open-b.bmp" &&
  send_keys "$window" Right &&
  await_window_shows "the first step through the door" "$tmp/step1-a.bmp" "$tmp/step1-b.bmp" &&
  send_keys "$window" Right &&
  await_window_shows "the second step" "$tmp/step2-a.bmp" "$tmp/step2-b.bmp" &&
  send_keys "$window" Right &&
  await_window_shows "the end picture after the door's keys" "$tmp/end.bmp"
escape_ends_game

finish "play starts at the place with the items, headless and in the window; bad places are usage errors"
