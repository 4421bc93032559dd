#!/usr/bin/env bash
# The real window on a virtual X screen with no window manager: full screen
# it covers the whole screen by itself, shows the poster, carries the icon and
# the title "FOLDER · tirva" (the game folder's name), takes keys (Right leaves the poster and the choice marker
# follows the arrow) and Escape ends the program with status 0. With --window
# it opens at the asked size with the same title; F11 switches to full screen and
# back, redrawing at once at the new size, and is no game key; from full
# screen the first window is 1024x768. Hidden (unmapped, as a minimised
# window is without a window manager) it idles and redraws when shown again;
# when the display goes away it ends with a message instead of crashing. Without a level file, Enter on the choice screen
# shows the warning box, and its OK ends the program with status 1. With
# --zoom 2 the screen shows the headless frame of half the size with each
# pixel doubled, and with --zoom 1 the full-size frame exactly.
# Arguments: tirva binary, source dir, build dir.
set -uo pipefail

tirva="$1"

source "$(dirname "${BASH_SOURCE[0]}")/lib/x_screen.bash"
require_tools "the window test" Xvfb xdotool xwininfo xprop import convert compare timeout

start_x_screen
echo "virtual screen on $DISPLAY"

# The game folder: a poster and a choice picture of solid colours, and a
# level that fails to load at line 3 ("прыг" is no command).
game="$tmp/game"
mkdir -p "$game/images"
printf '\xea\xeb\xe5\xf2\xea\xe0\n\xf1\xe8\xec\xe2\xee\xeb a\n\xef\xf0\xfb\xe3\n-\xea\xeb\xe5\xf2\xea\xe0\n' \
  >"$game/images/level.txt"
poster_colour=20C040
choice_colour=2040C0
convert -size 640x480 "xc:#$poster_colour" -type TrueColor "BMP3:$game/images/poster.bmp"
convert -size 640x480 "xc:#$choice_colour" -type TrueColor "BMP3:$game/images/choice.bmp"

# SDL's desktop-bus connection keeps a buffer until the process ends; the
# sanitizer build would count it as a leak of the game's.
printf 'leak:libdbus-1.so\n' >"$tmp/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$tmp/lsan.supp"

# Prints the colour (RRGGBB) of each given pixel "x,y" of a screenshot.
pixels() {
  local shot=$1
  shift
  local format=""
  for point in "$@"; do format+="%[hex:p{$point}] "; done
  convert "$shot" -format "$format" info: 2>/dev/null | sed 's/\([0-9A-F]\{6\}\)[0-9A-F]*/\1/g'
}

# Takes screenshots until the pixels show the expected colours, for up to
# X_WAIT_SECONDS; prints the last reading.
await_pixels() {
  local expected=$1
  shift
  local got="" i
  for ((i = 0; i < X_WAIT_SECONDS * 5; i++)); do
    timeout 10 import -window root "$tmp/shot.png" 2>/dev/null
    got=$(pixels "$tmp/shot.png" "$@")
    [ "$got" = "$expected " ] && break
    sleep 0.2
  done
  echo "$got"
}

# Starts the game and waits up to ten seconds for its visible window.
start_game() {
  start_window "$tirva" --data "$game" "$@"
}

# Prints "X Y WIDTH HEIGHT" of the window on the screen.
geometry() {
  local info
  info=$(timeout 5 xwininfo -id "$window")
  echo "$(sed -n 's/.*Absolute upper-left X: *\(-\?[0-9]*\).*/\1/p' <<<"$info")" \
    "$(sed -n 's/.*Absolute upper-left Y: *\(-\?[0-9]*\).*/\1/p' <<<"$info")" \
    "$(sed -n 's/.*Width: *\([0-9]*\).*/\1/p' <<<"$info")" \
    "$(sed -n 's/.*Height: *\([0-9]*\).*/\1/p' <<<"$info")"
}

# --- full screen -----------------------------------------------------------
start_game

got=$(geometry)
[ "$got" = "0 0 1024 768" ] || fail "the full-screen window is at/size '$got', not '0 0 1024 768'"

# The title the task bar and the window switcher show (_NET_WM_NAME).
title() {
  timeout 5 xdotool getwindowname "$window" 2>/dev/null
}
want_title="game · tirva"
[ "$(title)" = "$want_title" ] || fail "the full-screen window's title is '$(title)', not '$want_title'"

# xprop draws an icon it finds as text art under this line.
icon=$(timeout 5 xprop -id "$window" _NET_WM_ICON | head -n1)
case "$icon" in
  *"Icon (32 x 32)"*) ;;
  *) fail "the window has no 32x32 icon: $icon" ;;
esac

# The poster, stretched from 640x480, fills the screen to its corners.
corners="0,0 1023,0 0,767 1023,767 512,384"
expected="$poster_colour $poster_colour $poster_colour $poster_colour $poster_colour"
got=$(await_pixels "$expected" $corners)
[ "$got" = "$expected " ] || fail "the poster does not fill the screen: corners and centre are '$got'"

# Right leaves the poster; Right on the choice screen moves the marker to the
# friend. Canvas x 315 and 15 (the marker's left edges) are screen x 504 and
# 24 at a scale of 1.6; canvas y 275, between its top and bottom, is 440.
send_keys "$window" --delay 150 Right Right
got=$(await_pixels "$choice_colour $choice_colour" 900,100 24,440)
[ "$got" = "$choice_colour $choice_colour " ] ||
  fail "after Right the choice screen does not show with the hero unmarked: '$got'"
marker=$(pixels "$tmp/shot.png" 505,440)
case "$marker" in
  "FFFFFF " | "FFFF00 ") ;;
  *) fail "after Right Right the friend's marker is missing: pixel (505,440) is '$marker'" ;;
esac
# Kept in the build folder for a look when something above failed.
cp "$tmp/shot.png" "${3:-$tmp}/window_xvfb_choice.png" 2>/dev/null

escape_ends_game

# --- a window of its own size, and F11 both ways ------------------------------
# Waits up to X_WAIT_SECONDS for the window's geometry to become "$1".
await_geometry() {
  local got="" i
  for ((i = 0; i < X_WAIT_SECONDS * 10; i++)); do
    got=$(geometry)
    [ "$got" = "$1" ] && break
    sleep 0.1
  done
  echo "$got"
}

start_game --window 640x400
read -r left top width height <<<"$(geometry)"
[ "$width x $height" = "640 x 400" ] || fail "--window 640x400 opened a window of $width x $height"
[ "$(title)" = "$want_title" ] || fail "the window's title is '$(title)', not '$want_title'"

# F11: full screen at once, redrawn at the new size (the poster reaches the
# screen's corners), the title kept, and still the poster: F11 is no game key.
send_keys "$window" F11
got=$(await_geometry "0 0 1024 768")
[ "$got" = "0 0 1024 768" ] || fail "after F11 the window is at/size '$got', not full screen"
[ "$(title)" = "$want_title" ] || fail "after F11 the full-screen window's title is '$(title)', not '$want_title'"
got=$(await_pixels "$expected" $corners)
[ "$got" = "$expected " ] || fail "after F11 the poster does not fill the screen: '$got'"

# F11 again: the window of before, at its place, the poster redrawn to its
# corners, the title still there.
send_keys "$window" F11
got=$(await_geometry "$left $top 640 400")
[ "$got" = "$left $top 640 400" ] || fail "after F11 twice the window is at/size '$got', not '$left $top 640 400'"
[ "$(title)" = "$want_title" ] || fail "after F11 twice the title is '$(title)', not '$want_title'"
window_corners="$left,$top $((left + 639)),$top $left,$((top + 399)) $((left + 639)),$((top + 399))"
got=$(await_pixels "$poster_colour $poster_colour $poster_colour $poster_colour" $window_corners)
[ "$got" = "$poster_colour $poster_colour $poster_colour $poster_colour " ] ||
  fail "after F11 twice the poster does not fill the window: '$got'"
# The game still takes its keys: Right leaves the poster.
send_keys "$window" Right
got=$(await_pixels "$choice_colour" "$((left + 600)),$((top + 40))")
[ "$got" = "$choice_colour " ] || fail "after F11 twice Right does not show the choice screen: '$got'"
escape_ends_game

# --- the warning box ---------------------------------------------------------
# The level does not load: Enter on the choice screen shows the loading
# error in a box titled as the window is, and OK ends the game.
start_game
send_keys "$window" --delay 150 Right Return
box=""
for ((i = 0; i < X_WAIT_SECONDS * 10; i++)); do
  box=$(windows_titled "$want_title" | grep -v -x "$window" | head -n1)
  [ -n "$box" ] && break
  sleep 0.1
done
if [ -z "$box" ]; then
  fail "no warning box titled \"$want_title\" appeared in $X_WAIT_SECONDS s after Enter on a level that does not load"
  kill -9 "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=""
else
  # With no window manager the box gets the keyboard only when given it
  # (send_keys gives it and waits until it has it).
  send_keys "$box" Return
  # A failed load ends the game as a failure, and standard error has the
  # box's lines: the message once, where it failed, the hint with the
  # command to type, the game folder as it was given.
  game_ends_with 1 "the game" "after OK in the warning box" || true
  tr -d '\r' <"$tmp/game.err" >"$tmp/game.err.lines"
  [ "$(grep -c -F 'неизвестная команда прыг' "$tmp/game.err.lines")" -eq 1 ] ||
    fail "the failed load's message is not said once: $(head -c 400 "$tmp/game.err")"
  # (Either separator: the Windows build runs this too.)
  grep -q -x -E 'images.level\.txt:3: error: unknown command \(in the cell block opened at line 1\)' "$tmp/game.err.lines" ||
    fail "the failed load's place is not on stderr: $(head -c 400 "$tmp/game.err")"
  grep -q -x -F -- "tirva: to list every problem of the level, run: tirva --check --data $game" \
    <<<"$(tr '\\' / <"$tmp/game.err.lines")" ||
    fail "the hint to run the checker is not on stderr: $(head -c 400 "$tmp/game.err")"
fi

# --- the display scale --------------------------------------------------------
# A poster of stripes and squares, so that a pixel out of place shows. At
# --zoom 2 the screen is the headless frame of 512x384 with each pixel
# doubled; at --zoom 1 it is the 1024x768 frame itself.
pattern="$tmp/pattern"
mkdir -p "$pattern/images"
convert -size 640x480 xc:black -fill '#E03010' -draw 'rectangle 0,0 212,479' \
  -fill '#10C0E0' -draw 'rectangle 300,100 301,379' -fill white -draw 'rectangle 500,0 639,1' \
  -fill '#F0F020' -draw 'point 639,479' -draw 'rectangle 401,240 407,246' \
  -type TrueColor "BMP3:$pattern/images/poster.bmp"
cp "$game/images/choice.bmp" "$game/images/level.txt" "$pattern/images/"
for zoom in 2 1; do
  side="$((1024 / zoom)) $((768 / zoom))"
  printf 'size %s\ntick\nshot %s\n' "$side" "$tmp/frame.bmp" |
    "$tirva" --headless --data "$pattern" >/dev/null || fail "the headless frame of $side failed"
  convert "$tmp/frame.bmp" -scale "$((zoom * 100))%" "$tmp/zoomed.png"
  start_window "$tirva" --data "$pattern" --zoom "$zoom"
  same=""
  for _ in $(seq 50); do
    timeout 10 import -window root "$tmp/screen.png" 2>/dev/null
    same=$(compare -metric AE "$tmp/screen.png" "$tmp/zoomed.png" null: 2>&1)
    [ "$same" = 0 ] && break
    sleep 0.2
  done
  cp "$tmp/screen.png" "${3:-$tmp}/window_xvfb_zoom$zoom.png" 2>/dev/null
  [ "$same" = 0 ] || fail "at --zoom $zoom the screen differs from the $side frame zoomed in $same pixels"
  escape_ends_game "the game at --zoom $zoom"
done

# --window is in the game's pixels: at scale 2 the window is twice as large
# and the game draws (and records) frames of the size asked for. SDL reads
# no scale from Xvfb, so --zoom gives it.
start_window "$tirva" --data "$pattern" --window 400x300 --zoom 2 --record "$tmp/scaled.rec"
read -r _ _ width height <<<"$(await_geometry "112 84 800 600")"
[ "$width x $height" = "800 x 600" ] || fail "--window 400x300 at scale 2 opened a window of $width x $height"
escape_ends_game "the game at --window 400x300 --zoom 2"
grep -q -x 'size 400 300' "$tmp/scaled.rec" || fail "--window 400x300 at scale 2 drew frames of another size: $(grep size "$tmp/scaled.rec")"
grep -v -x 'size 400 300' "$tmp/scaled.rec" | grep -q '^size' &&
  fail "--window 400x300 at scale 2 drew frames of other sizes: $(grep size "$tmp/scaled.rec" | sort -u)"

# --- from full screen, the first window is 1024x768 ---------------------------
# A larger screen, so that the window differs from full screen.
stop_x_screen
start_x_screen 1280x1024
start_game
got=$(geometry)
[ "$got" = "0 0 1280 1024" ] || fail "on a 1280x1024 screen the full-screen window is at/size '$got'"
send_keys "$window" F11
read -r _ _ width height <<<"$(await_geometry "128 128 1024 768")"
[ "$width x $height" = "1024 x 768" ] || fail "F11 from full screen gave a window of $width x $height, not 1024 x 768"
[ "$(title)" = "$want_title" ] || fail "the window F11 made has the title '$(title)', not '$want_title'"
send_keys "$window" F11
got=$(await_geometry "0 0 1280 1024")
[ "$got" = "0 0 1280 1024" ] || fail "F11 twice from full screen left the window at/size '$got'"
got=$(await_pixels "$poster_colour $poster_colour" 0,0 1279,1023)
[ "$got" = "$poster_colour $poster_colour " ] || fail "back in full screen the poster does not fill the screen: '$got'"

# --- hidden, the game draws nothing; shown again, it redraws ------------------
# An unmapped window is what a minimised one is without a window manager.
# Ticks go on, but nothing is drawn: the CPU stays near zero (a busy loop
# would take a whole core; the limit is far above an idle game's).
cpu_of() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
timeout 5 xdotool windowunmap "$window"
sleep 0.5
before=$(cpu_of "$game_pid")
sleep 3
after=$(cpu_of "$game_pid")
used=$(( (after - before) * 1000 / $(getconf CLK_TCK) ))
[ "$used" -le 600 ] || fail "while hidden the game used $used ms of CPU in 3 s"
timeout 5 xdotool windowmap "$window"
got=$(await_pixels "$poster_colour $poster_colour" 0,0 1279,1023)
[ "$got" = "$poster_colour $poster_colour " ] || fail "shown again, the window is not redrawn: '$got'"
timeout 5 xdotool windowfocus "$window" 2>/dev/null

# --- the display goes away --------------------------------------------------------
# The game ends by itself, with a message and a status of its own rather
# than a crash.
stop_x_screen
for ((i = 0; i < X_WAIT_SECONDS * 10; i++)); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
  fail "the game still runs $X_WAIT_SECONDS s after its display went away"
  kill -9 "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
else
  wait "$game_pid"
  status=$?
  [ "$status" -ge 1 ] && [ "$status" -lt 128 ] || fail "without its display the game ended with status $status"
  [ -s "$tmp/game.err" ] || fail "the game said nothing when its display went away"
fi
game_pid=""

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "PASS: the window covers the screen, shows the poster, takes keys, ends on Escape; F11 switches both ways and redraws; the warning box ends the game; hidden it idles, and it ends when the display goes"
