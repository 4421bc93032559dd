#!/usr/bin/env bash
# The author's reload in the real window on a virtual X screen: with --watch
# and --start the game opens straight into play; a changed level file shows
# its new map within a second or so, a broken one shows the load's message
# with its file and line on the play field and the window stays open, and
# mending it starts play again. F5 reloads without --watch, and a burst of
# F5s does not pile up reloads. The game folder vanishing and coming back,
# and a level replaced by a huge file, leave the game running and saying so.
# Pictures the level takes from another folder are watched too, a game
# folder made on Windows (Images/LEVEL.TXT) is watched as well, and a
# record made with --start replays from the poster.
# Arguments: tirva binary, source dir, build dir.
set -uo pipefail

tirva="$1"

source "$(dirname "${BASH_SOURCE[0]}")/lib/x_screen.bash"
require_tools "the watch test" Xvfb xdotool xwininfo import convert timeout

start_x_screen
printf 'leak:libdbus-1.so\n' >"$tmp/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$tmp/lsan.supp"

game="$tmp/game"
mkdir -p "$game/images"
red=E01010 green=10C010 blue=1010E0
for c in red green blue; do
  convert -size 128x96 "xc:#${!c}" -type TrueColor "BMP3:$game/images/$c.bmp"
done
convert -size 200x100 xc:gray -type TrueColor "BMP3:$game/images/toolbar.bmp"

# write_level SYMBOL: a 9 x 9 map of one cell kind; a is red, b green, c blue.
write_level() {
  local row
  row=$(printf "$1%.0s" $(seq 9))
  {
    printf 'клетка\nсимвол a\nкартинка .\\images\\red.bmp\n-клетка\n'
    printf 'клетка\nсимвол b\nкартинка .\\images\\green.bmp\n-клетка\n'
    printf 'клетка\nсимвол c\nкартинка .\\images\\blue.bmp\n-клетка\n'
    printf 'карта\n'
    for _ in $(seq 9); do printf '%s\n' "$row"; done
    printf -- '-карта\nначало 4 4\n'
  } >"$game/images/level.txt.new"
  mv "$game/images/level.txt.new" "$game/images/level.txt"
}

# pixels SHOT X,Y...: the colours (RRGGBB) at the points.
pixels() {
  local shot=$1 format="" point
  shift
  for point in "$@"; do format+="%[hex:p{$point}] "; done
  convert "$shot" -format "$format" info: 2>/dev/null | sed 's/\([0-9A-F]\{6\}\)[0-9A-F]*/\1/g'
}

# await_pixels EXPECTED X,Y...: screenshots of the window until the points
# show the colours, for up to X_WAIT_SECONDS; prints the last reading.
await_pixels() {
  local expected=$1 got="" i
  shift
  for ((i = 0; i < X_WAIT_SECONDS * 10; i++)); do
    timeout 10 import -window "$window" "$tmp/shot.png" 2>/dev/null
    got=$(pixels "$tmp/shot.png" "$@")
    [ "$got" = "$expected " ] && break
    sleep 0.1
  done
  echo "$got"
}

# white_pixels: how many white pixels the last screenshot has in its top half.
white_pixels() {
  convert "$tmp/shot.png" -crop 640x240+0+0 +repage -fill black +opaque white -fill white \
    -opaque white -format '%[fx:int(mean*w*h)]' info: 2>/dev/null
}

# await_message: screenshots of the window until its top half has the 200
# white pixels or more of a message (up to X_WAIT_SECONDS); prints the last
# count, and keeps the last screenshot in $tmp/shot.png.
await_message() {
  local white=0 i
  for ((i = 0; i < X_WAIT_SECONDS * 5; i++)); do
    timeout 10 import -window "$window" "$tmp/shot.png" 2>/dev/null
    white=$(white_pixels)
    [ "${white:-0}" -ge 200 ] && break
    sleep 0.2
  done
  echo "${white:-0}"
}

# await_stderr PATTERN: waits (up to X_WAIT_SECONDS) for the game to write
# a line matching the extended regular expression PATTERN on stderr.
await_stderr() {
  local i
  for ((i = 0; i < X_WAIT_SECONDS * 10; i++)); do
    grep -qE -- "$1" "$tmp/game.err" && return 0
    sleep 0.1
  done
  return 1
}

still_running() {
  kill -0 "$game_pid" 2>/dev/null || fail "$1: the game has ended"
}

points="20,20 600,20 20,360 600,360"

# --- --watch: change, break, mend -------------------------------------------
write_level a
start_window "$tirva" --data "$game" --window 640x480 --start hero --watch

got=$(await_pixels "$red $red $red $red" $points)
[ "$got" = "$red $red $red $red " ] || fail "--start hero --watch does not show the red map: '$got'"

sleep 0.3
started=$(date +%s%N)
write_level b
got=$(await_pixels "$green $green $green $green" $points)
took=$((($(date +%s%N) - started) / 1000000))
[ "$got" = "$green $green $green $green " ] || fail "the changed level's green map does not show: '$got'"
echo "the changed map showed after $took ms"
[ "$took" -le 3000 ] || fail "the changed map took $took ms to show"

# Broken: a cell block that never closes. The field turns black with the
# message in white, and stderr names the file and the line.
printf 'клетка\nсимвол a\nкартинка .\\images\\red.bmp\n' >"$game/images/level.txt"
got=$(await_pixels "000000 000000" 600,20 600,360)
[ "$got" = "000000 000000 " ] || fail "the broken level does not clear the field: '$got'"
white=$(await_message)
cp "$tmp/shot.png" "${3:-$tmp}/author_watch_broken.png" 2>/dev/null
[ "$white" -ge 200 ] || fail "the broken level's message is not on the field ($white white pixels)"
await_stderr 'images[/\\]level\.txt:1: error:' ||
  fail "stderr does not name the file and line: $(cat "$tmp/game.err")"
still_running "after the broken level"

write_level c
got=$(await_pixels "$blue $blue $blue $blue" $points)
[ "$got" = "$blue $blue $blue $blue " ] || fail "the mended level's blue map does not show: '$got'"

# A picture changing is a change too.
convert -size 128x96 "xc:#$red" -type TrueColor "BMP3:$game/images/blue.bmp"
got=$(await_pixels "$red $red" 20,20 600,360)
[ "$got" = "$red $red " ] || fail "a changed picture does not show: '$got'"

# --- the game folder vanishes and comes back --------------------------------
mv "$game" "$tmp/away"
await_stderr "is gone" || fail "the vanished folder is not mentioned: $(cat "$tmp/game.err")"
sleep 1.5
still_running "with the folder gone"
mv "$tmp/away" "$game"
convert -size 128x96 "xc:#$blue" -type TrueColor "BMP3:$game/images/blue.bmp"
await_stderr "is back" || fail "the folder coming back is not mentioned: $(cat "$tmp/game.err")"
got=$(await_pixels "$blue $blue" 20,20 600,360)
[ "$got" = "$blue $blue " ] || fail "after the folder came back the blue map does not show: '$got'"

# --- a huge level file -------------------------------------------------------
truncate -s 200M "$game/images/level.txt.new"
mv "$game/images/level.txt.new" "$game/images/level.txt"
await_stderr "larger than 64 MB" || fail "the huge level is not mentioned: $(cat "$tmp/game.err")"
still_running "with a huge level"
write_level b
got=$(await_pixels "$green $green" 20,20 600,360)
[ "$got" = "$green $green " ] || fail "after the huge level, the green map does not show: '$got'"
escape_ends_game

# --- a picture kept outside images/ is watched too ----------------------------
mkdir -p "$game/art"
convert -size 128x96 "xc:#$red" -type TrueColor "BMP3:$game/art/cell.bmp"
printf 'клетка\nсимвол a\nкартинка .\\art\\cell.bmp\n-клетка\nкарта\naaaaaaaaa\naaaaaaaaa\naaaaaaaaa\naaaaaaaaa\naaaaaaaaa\n-карта\nначало 4 2\n' \
  >"$game/images/level.txt"
start_window "$tirva" --data "$game" --window 640x480 --start hero --watch
got=$(await_pixels "$red $red" 20,20 600,360)
[ "$got" = "$red $red " ] || fail "the level with art/cell.bmp does not start red: '$got'"
convert -size 128x96 "xc:#$green" -type TrueColor "BMP3:$tmp/cell.bmp"
mv "$tmp/cell.bmp" "$game/art/cell.bmp"
got=$(await_pixels "$green $green" 20,20 600,360)
[ "$got" = "$green $green " ] || fail "a changed picture in art/ does not show: '$got'"
escape_ends_game
rm -rf "$game/art"

# --- broken from the start: the choice screen's Enter keeps the window open ---
printf 'клетка\nсимвол a\n' >"$game/images/level.txt"
start_window "$tirva" --data "$game" --window 640x480 --watch
send_keys "$window" --delay 150 Return Return
got=$(await_pixels "000000 000000" 600,20 600,360)
white=$(await_message)
[ "$white" -ge 200 ] || fail "a level broken from the start shows no message ($white white pixels)"
# The window is titled "game · tirva" (its folder's name); a warning box
# would be a second window of that title.
titled=$(windows_titled "game · tirva" | wc -l)
[ "$titled" -eq 1 ] || fail "with --watch a broken level shows $titled windows titled 'game · tirva', not the game's alone"
still_running "with a level broken from the start"
write_level c
got=$(await_pixels "$blue $blue" 20,20 600,360)
[ "$got" = "$blue $blue " ] || fail "mending a level broken from the start does not start play: '$got'"
escape_ends_game

# --- F5 without --watch, and a burst of F5s ----------------------------------
write_level a
start_window "$tirva" --data "$game" --window 640x480 --start friend
got=$(await_pixels "$red $red" 20,20 600,360)
[ "$got" = "$red $red " ] || fail "--start friend does not show the red map: '$got'"
write_level b
sleep 1.2
got=$(await_pixels "$red $red" 20,20 600,360)
[ "$got" = "$red $red " ] || fail "without --watch the map changed by itself: '$got'"
send_keys "$window" F5
got=$(await_pixels "$green $green" 20,20 600,360)
[ "$got" = "$green $green " ] || fail "F5 does not show the changed map: '$got'"

# A picture that takes a while to decode makes each reload slow; forty F5s
# sent at once must not turn into forty reloads, one after the other.
convert -size 3000x3000 xc:gray -type TrueColor "BMP3:$game/images/big.bmp"
sed -i 's/^-карта$/-карта\nклетка\nсимвол z\nкартинка .\\images\\big.bmp\n-клетка/' "$game/images/level.txt"
before=$(grep -c "loaded again" "$tmp/game.err")
send_keys "$window" --delay 5 $(printf 'F5 %.0s' $(seq 40))
# The reloads are counted once they have stopped: no new one for two
# seconds (however long the slow ones take on a busy machine).
after=$before
quiet=0
for ((i = 0; i < X_WAIT_SECONDS * 10 && quiet < 20; i++)); do
  sleep 0.1
  now=$(grep -c "loaded again" "$tmp/game.err")
  if [ "$now" -ne "$after" ] || [ "$now" -eq "$before" ]; then quiet=0; else quiet=$((quiet + 1)); fi
  after=$now
done
[ $quiet -ge 20 ] || fail "the reloads after the F5 burst did not stop within $X_WAIT_SECONDS s ($((after - before)) so far)"
reloads=$((after - before))
echo "40 F5s gave $reloads reloads"
[ "$reloads" -ge 1 ] || fail "the F5 burst gave no reload"
[ "$reloads" -lt 40 ] || fail "40 F5s gave $reloads reloads: they piled up"
still_running "after the F5 burst"
escape_ends_game

# --- a game made on Windows: Images/LEVEL.TXT is watched too ------------------
mkdir -p "$tmp/win"
mv "$game/images" "$tmp/win/Images"
game="$tmp/win"
mv "$game/Images/level.txt" "$game/Images/LEVEL.TXT"
start_window "$tirva" --data "$game" --window 640x480 --start hero --watch
got=$(await_pixels "$green $green" 20,20 600,360)
[ "$got" = "$green $green " ] || fail "the Images/LEVEL.TXT game does not start green: '$got'"
sed -i 's/^bbbbbbbbb$/ccccccccc/' "$game/Images/LEVEL.TXT"
got=$(await_pixels "$blue $blue" 20,20 600,360)
[ "$got" = "$blue $blue " ] || fail "a change to Images/LEVEL.TXT does not show: '$got'"
escape_ends_game

# --- a record made with --start replays from the poster -----------------------
start_window "$tirva" --data "$game" --window 640x480 --start friend --record "$tmp/start.rec"
await_record "$tmp/start.rec" -1 1 "the start"
press_recorded "$tmp/start.rec" Right
escape_ends_game
sed '$d' "$tmp/start.rec" >"$tmp/start.script"
echo state >>"$tmp/start.script"
replayed=$("$tirva" --headless --data "$game" --script "$tmp/start.script" 2>&1)
[[ "$replayed" == *'"state":"STATE_IDLE"'*'"x":5,"y":4'*'"character":1'* ]] ||
  fail "the record made with --start friend replays as '$replayed'"

if [ "$failures" -ne 0 ]; then
  echo "--- the game's standard error:"
  cat "$tmp/game.err"
  echo "$failures check(s) failed"
  exit 1
fi
echo "PASS: --watch shows a changed, a broken and a mended level, survives a vanished folder and a huge file; F5 reloads and a burst does not pile up"
