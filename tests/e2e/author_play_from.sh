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
"$tirva" --headless --data "$game" --size 640x480 --start hero --at 5,2 --holding ключ >/dev/null \
  <<<"$open_door"$'\n'"shot $tmp/end.bmp" || fail "the driver's end shot"
start_window "$tirva" --window 640x480 --data "$game" --start hero --at 5,2 --holding ключ
sleep 0.5
timeout 5 xdotool key Return
sleep 3.5
for _ in 1 2 3; do
  timeout 5 xdotool key Right
  sleep 1.2
done
same=""
for _ in $(seq 30); do
  timeout 10 import -window "$window" "$tmp/window.png" 2>/dev/null
  diff=$(compare -metric AE "$tmp/window.png" "$tmp/end.bmp" null: 2>&1)
  [ "$diff" = 0 ] && same=yes && break
  sleep 0.2
done
[ -n "$same" ] || {
  cp "$tmp/window.png" "$build/author_play_from_window.png" 2>/dev/null
  fail "the window does not show the end picture after the door's keys ($diff pixels differ; shot kept in the build folder)"
}
escape_ends_game

finish "play starts at the place with the items, headless and in the window; bad places are usage errors"
