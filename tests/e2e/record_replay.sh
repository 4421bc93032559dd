#!/usr/bin/env bash
# A game played in the real window with --record, on a virtual X screen, and
# its record replayed by the headless driver: the replay ends in the state the
# keys should have produced, and its last frame is pixel for pixel the
# window's, which was switched to full screen and back with F11 and made
# larger during play (the record carries the sizes; F11 is not in it). The game ends idle on a field without animation or speech, so the
# window's frame no longer changes from tick to tick when it is captured.
# Arguments: tirva binary, source dir, build dir.
set -uo pipefail

tirva="$1"

source "$(dirname "${BASH_SOURCE[0]}")/lib/x_screen.bash"
require_tools "the record and replay test" Xvfb xdotool import convert compare timeout iconv

# --- the game folder ----------------------------------------------------------
# Solid pictures, each sprite a colour of its own so that the facing shows in
# the frame. The friend picks up a key (the cell turns to floor), opens the
# door with it from the mat (which stays), walks through and bumps into the
# wall above.
game="$tmp/game"
mkdir -p "$game/images"
bmp() { convert -size "$2" "xc:#$3" -type TrueColor "BMP3:$game/images/$1.bmp"; }
bmp poster 640x480 20C040
bmp choice 640x480 2040C0
bmp end 320x240 C02020
bmp toolbar 200x100 707070
bmp floor 128x96 C8B070
bmp wall 128x96 604030
bmp keycell 128x96 D0D020
bmp mat 128x96 A03080
bmp door 128x96 402010
bmp key 48x48 E0E000
colour=10
for sprite in tirva tirva_f1 tirva_f2 tirva_l1 tirva_l2 tirva_b1 tirva_b2 tirva1 podruga podruga_f1 \
  podruga_f2 podruga_l1 podruga_l2 podruga_b1 podruga_b2 podruga_red podruga1; do
  bmp "$sprite" 64x64 "$(printf '%02X%02X%02X' "$colour" $((200 - colour)) $((colour * 2 % 256)))"
  colour=$((colour + 11))
done

iconv -f UTF-8 -t CP1251 <<'LEVEL' | sed 's/$/\r/' >"$game/images/level.txt"
клетка
символ .
картинка .\images\floor.bmp
-клетка
клетка
символ #
картинка .\images\wall.bmp
действие "попытка пройти"
сказать Стена
ждать 3
-действие
-клетка
клетка
символ k
картинка .\images\keycell.bmp
действие "попытка пройти"
приобрести ключ
изменитьрядом 1 0 .
-действие
-клетка
клетка
символ m
картинка .\images\mat.bmp
действие ключ Отпереть
потерять ключ
изменитьрядом 1 0 .
-действие
-клетка
клетка
символ D
картинка .\images\door.bmp
действие "попытка пройти"
сказать Заперто
-действие
-клетка
предмет ключ
картинка .\images\key.bmp
-предмет
карта
#########
#..k.mD.#
#.......#
#########
-карта
начало 1 1
LEVEL

# --- the virtual screen -------------------------------------------------------
start_x_screen

# SDL's desktop-bus connection keeps a buffer until the process ends; the
# sanitizer build would count it as a leak of the game's.
printf 'leak:libdbus-1.so\n' >"$tmp/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$tmp/lsan.supp"

# --- play in the window ---------------------------------------------------------
start_window "$tirva" --window 640x480 --record "$tmp/record.txt" --data "$game"

# Each key is followed by game time for what it starts, counted in the
# record (press_recorded); a step takes 10 ticks, and a key pressed during
# a step would be dropped.
record=$tmp/record.txt
press() { press_recorded "$record" "$@"; }
await_record "$record" -1 1 "the first size"
press Right       # the poster gives way to the choice
press F11         # full screen and back: the window's key, never the game's
press F11
press Right       # the friend
press Return      # play, at column 1, row 1
# The window is made larger mid-game; from then on the frames are 800x560.
before=$(record_events "$record")
timeout 5 xdotool windowsize "$window" 800 560
await_record "$record" "$before" 1 "the new size 800 x 560"
press Right       # a step to column 2
press Right 40    # the key cell answers: the key is acquired, the cell becomes floor
press Right       # column 3
press Right       # column 4
press Right       # onto the mat, column 5
press Return 40   # the key opens the door: lost, and the door becomes floor
press Right       # through the door, column 6
press Up 80       # the wall answers and speaks for a moment, then all is idle and silent

timeout 10 import -window "$window" "$tmp/window.png" 2>/dev/null
sleep 0.5
timeout 10 import -window "$window" "$tmp/window2.png" 2>/dev/null
still=$(compare -metric AE "$tmp/window.png" "$tmp/window2.png" null: 2>&1)
[ "$still" = "0" ] || fail "the window's frame still changes at the end (AE $still): the premise of the comparison fails"

escape_ends_game
[ -s "$tmp/game.err" ] && { echo "--- the game's standard error:"; cat "$tmp/game.err"; }

# --- replay the record without a window -------------------------------------
[ -s "$tmp/record.txt" ] || { fail "no record was written"; exit 1; }
last=$(grep -v '^#' "$tmp/record.txt" | tail -n1)
[ "$last" = "key ESCAPE" ] || fail "the record does not end with the Escape that ended the game: '$last'"
keys=$(grep '^key ' "$tmp/record.txt" | cut -d' ' -f2 | tr '\n' ' ')
[ "$keys" = "RIGHT RIGHT ENTER RIGHT RIGHT RIGHT RIGHT RIGHT ENTER RIGHT UP ESCAPE " ] ||
  fail "the record holds the keys '$keys'"
grep -q '^tick' "$tmp/record.txt" || fail "the record holds no ticks"
# It names the game folder first, and the size comes before the first tick
# and again with every change: full screen and back, then the larger window.
first=$(head -n1 "$tmp/record.txt")
[ "$first" = "# game folder: $(cd "$game" && pwd -P)" ] || fail "the record's first line is '$first'"
first_command=$(grep -v '^#' "$tmp/record.txt" | head -n1)
[ "$first_command" = "size 640 480" ] || fail "the record starts with '$first_command', not the size"
sizes=$(grep '^size ' "$tmp/record.txt" | tr '\n' ',')
[ "$sizes" = "size 640 480,size 1024 768,size 640 480,size 800 560," ] ||
  fail "the record holds the sizes '$sizes'"

{
  sed '$d' "$tmp/record.txt"
  echo "state"
  echo "shot $tmp/replay.png"
} >"$tmp/replay.txt"
"$tirva" --headless --data "$game" --script "$tmp/replay.txt" >"$tmp/replay.out" 2>"$tmp/replay.err"
status=$?
[ "$status" -eq 0 ] || fail "the replay ended with status $status: $(cat "$tmp/replay.err")"

state=$(tail -n1 "$tmp/replay.out")
for want in '"state":"STATE_IDLE"' '"x":6,"y":1,"dx":0,"dy":-1,"line":-1' '"speech":""' \
  '"inventory":[],"selected":-1' '"character":1' \
  '"map":["#########","#....m..#","#.......#","#########"]' '"error":""'; do
  [[ "$state" == *"$want"* ]] || fail "the replayed state lacks $want: $state"
done

size=$(convert "$tmp/window.png" -format '%wx%h' info: 2>/dev/null)
[ "$size" = "800x560" ] || fail "the window's screenshot is $size, not 800x560"
if [ -f "$tmp/replay.png" ]; then
  diff=$(compare -metric AE "$tmp/window.png" "$tmp/replay.png" null: 2>&1)
  if [ "$diff" != "0" ]; then
    fail "the replayed frame differs from the window's in $diff pixels"
    cp "$tmp/window.png" "${3:-$tmp}/record_replay_window.png" 2>/dev/null
    cp "$tmp/replay.png" "${3:-$tmp}/record_replay_headless.png" 2>/dev/null
  fi
else
  fail "the replay wrote no screenshot"
fi

if [ "$failures" -ne 0 ]; then
  echo "--- the record:"
  cat "$tmp/record.txt"
  echo "$failures check(s) failed"
  exit 1
fi
echo "PASS: the recorded game replays headless to the same state and the same frame"
