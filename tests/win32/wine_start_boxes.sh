#!/usr/bin/env bash
# tirva.exe, started as Explorer starts it (no console), never ends in
# silence: each reason it ends before play shows a box, read back here from
# the screen (tests/win32/window_probe.cpp reads the box's own text and
# presses OK), in English and Russian, while standard error and the exit
# status stay what they are. A game folder dropped onto tirva.exe (its one
# argument) plays. On a 200 % screen (LogPixels 192) --window 800x600 is a
# window of 1600 x 1200 screen pixels showing frames of 800 x 600.
# Arguments: tirva.exe, source folder, Windows build folder, native build.
set -uo pipefail
exe=$1 src=$2 cross=$3 native=$4
probe="$cross/window_probe.exe"

source "$src/tests/e2e/lib/x_screen.bash"
source "$src/tests/win32/lib/wine_twin_run.bash"
require_tools "the Wine start-up box test" wine wineserver Xvfb timeout
[ -f "$probe" ] || { echo "FAIL: no $probe"; exit 1; }

# The boxes need a screen; the prefix is this test's own, so its screen
# setting (LogPixels) and its Wine server are nobody else's.
export WINEPREFIX=$cross/wine-start-boxes
bash "$src/tests/win32/lib/make_prefix.sh" "$WINEPREFIX" >/dev/null || exit 1
stop_wine() { wineserver -k 2>/dev/null; wineserver -w 2>/dev/null; }
trap 'stop_wine; cleanup' EXIT
start_x_screen 2048x1536

here="$tmp/Загрузки/tirva"
mkdir -p "$here"
cp "$exe" "$probe" "$here/"
cp -R "$native/game" "$here/demo"
winpath() { printf 'Z:%s' "${1//\//\\}"; }

# boxed_in DIR NAME STATUS ARGS...: tirva.exe ARGS, started in DIR, with the
# probe waiting for its box; leaves the box's title and text in $tmp/NAME.box
# (empty when none showed), standard error in $tmp/NAME.err and Wine's own
# error lines in $tmp/NAME.wine; fails unless the status is STATUS.
#
# tirva.exe never fails without a word: a run that ended with no box, no
# output at all, while Wine logged errors of its own, is Wine's failure (seen
# once in twenty rounds under load); it is said, with Wine's lines, and the
# case is run once more.
boxed_in() {
  local dir=$1 name=$2 want=$3 attempt status probe_pid
  shift 3
  for attempt in 1 2; do
    rm -f "$tmp/$name.box"
    (cd "$dir" && timeout 120 wine window_probe.exe box "$(winpath "$tmp/$name.box")" >/dev/null 2>&1) &
    probe_pid=$!
    (cd "$dir" && WINEDEBUG=-all,err+all timeout 120 wine tirva.exe "$@" </dev/null >"$tmp/$name.out" 2>"$tmp/$name.all")
    status=$?
    wait "$probe_pid"
    touch "$tmp/$name.box"
    split_wine_errors "$tmp/$name.all" "$tmp/$name.err" "$tmp/$name.wine"
    if [ "$attempt" -eq 1 ] && [ "$status" -ne 0 ] && [ ! -s "$tmp/$name.box" ] && [ ! -s "$tmp/$name.out" ] &&
        [ ! -s "$tmp/$name.err" ] && [ -s "$tmp/$name.wine" ]; then
      echo "$name: tirva.exe ended with status $status, no box and no word, while Wine logged: $(head -c 600 "$tmp/$name.wine" | tr '\n' '|'); Wine's failure, not the program's: running again"
      continue
    fi
    break
  done
  [ "$status" -eq "$want" ] || fail "$name: status $status, not $want: $(head -c 300 "$tmp/$name.err")"
  [ -s "$tmp/$name.box" ] || fail "$name: no box showed; stderr: $(head -c 300 "$tmp/$name.err"); Wine logged: $(head -c 300 "$tmp/$name.wine" | tr '\n' '|')"
}
# boxed NAME STATUS ARGS...: boxed_in the unpacked program's folder.
boxed() { boxed_in "$here" "$@"; }
# box_has NAME TEXT...: the box of NAME holds each TEXT.
box_has() {
  local name=$1 want
  shift
  for want in "$@"; do
    grep -q -F -- "$want" "$tmp/$name.box" || fail "$name: the box lacks '$want': $(head -c 800 "$tmp/$name.box")"
  done
}

# --- a command line it cannot use ------------------------------------------------
boxed usage 2 --windows
box_has usage "tirva cannot start: unknown option '--windows'." "tirva не может запуститься" \
  "usage: tirva [--data DIR] [--window WxH]" "drop its folder (the one that holds images\\level.txt) onto tirva.exe" \
  "перетащите папку игры"
grep -q -x -F "tirva: unknown option '--windows'" "$tmp/usage.err" || fail "usage: stderr says: $(cat "$tmp/usage.err")"

# --- no game: each folder once; from inside an unopened zip, unpack it first -------
alone="$tmp/Рабочий стол/пусто"
mkdir -p "$alone"
cp "$exe" "$probe" "$alone/"
boxed_in "$alone" alone 1
box_has alone "no game here to play" "здесь нет игры"
[ "$(grep -c -x -F "  $(winpath "$alone")" "$tmp/alone.box")" -eq 2 ] ||
  fail "alone: the folder is not listed once in each language: $(cat "$tmp/alone.box")"
grep -q -E 'demo$|share' "$tmp/alone.box" && fail "alone: Linux folders listed: $(cat "$tmp/alone.box")"
grep -q -F 'zip' "$tmp/alone.box" && fail "alone: a zip is mentioned: $(cat "$tmp/alone.box")"
zipped="$tmp/Temp/Temp1_tirva-windows.zip/tirva"
mkdir -p "$zipped"
cp "$exe" "$probe" "$zipped/"
boxed_in "$zipped" zipped 1
box_has zipped "inside the zip tirva-windows.zip" "Unpack the whole zip first" "Сначала распакуйте весь архив"

# Started through the shell, as a shortcut is (no standard streams handed
# over), the box is there all the same and the status is kept.
rm -f "$tmp/shell.box"
(cd "$here" && timeout 120 wine window_probe.exe box "$(winpath "$tmp/shell.box")" >/dev/null 2>&1) &
probe_pid=$!
(cd "$here" && timeout 120 wine start /wait /unix "$here/tirva.exe" --windows </dev/null >/dev/null 2>&1)
status=$?
wait "$probe_pid"
[ "$status" -eq 2 ] || fail "started through the shell: status $status, not 2"
grep -q -F "tirva cannot start: unknown option '--windows'." "$tmp/shell.box" 2>/dev/null ||
  fail "started through the shell: no box: $(cat "$tmp/shell.box" 2>/dev/null)"

# --- --data: a folder that is not there, one without a game ----------------------
nowhere=$(winpath "$tmp/нет такой")
boxed missing 2 --data "$nowhere"
box_has missing "there is no folder '$nowhere' to play" "папки «$nowhere» нет"
mkdir -p "$tmp/пусто"
boxed empty 1 --data "$(winpath "$tmp/пусто")"
box_has empty "the folder '$(winpath "$tmp/пусто")' holds no game: there is no images\\level.txt in it." \
  "в папке «$(winpath "$tmp/пусто")» нет игры" "tirva.exe --data FOLDER"

# --- files it cannot write: the system's reason, Windows separators ---------------
boxed record 2 --data demo --record "$nowhere\\rec.txt"
box_has record "cannot write the record '$nowhere\\rec.txt': " "не удаётся записать игру в файл «$nowhere\\rec.txt»: "
grep -q -F "cannot write the record '$nowhere\\rec.txt': " "$tmp/record.err" || fail "record: stderr: $(cat "$tmp/record.err")"
# A reason follows the path, and the path has no slash.
reason=$(sed -n "s/^tirva: cannot write the record '.*': \(.*\)\.$/\1/p" "$tmp/record.err")
[ -n "$reason" ] || fail "record: no reason given: $(cat "$tmp/record.err")"
grep -q / "$tmp/record.err" && fail "record: a slash in: $(cat "$tmp/record.err")"
boxed map 1 --map "$nowhere\\map.png" --data demo
box_has map "The map picture was not written." "Картинка карты не записана." "cannot write the map picture '$nowhere\\map.png': "
# The reason is the system's; a folder that is read-only says so.
echo "seen under Wine: record reason '$reason'; map: $(grep -F 'cannot write' "$tmp/map.err")"

# --- a level that does not load: the message once, then the line, then the hint ---
game="$tmp/мои игры/игра"
mkdir -p "$game/images"
printf '\xea\xeb\xe5\xf2\xea\xe0\r\n\xf1\xe8\xec\xe2\xee\xeb a\r\n\xef\xf0\xfb\xe3\r\n-\xea\xeb\xe5\xf2\xea\xe0\r\n' \
  >"$game/images/level.txt"
boxed broken 1 --data "$(winpath "$game")" --start hero
box_has broken "неизвестная команда прыг" "images\\level.txt:3: error: unknown command (in the cell block opened at line 1)" \
  "tirva: to list every problem of the level, run: tirva --check --data \"$(winpath "$game")\"" \
  "tirva: чтобы увидеть все ошибки уровня, выполните: tirva --check --data \"$(winpath "$game")\""
[ "$(grep -c -F 'неизвестная команда прыг' "$tmp/broken.box")" -eq 1 ] ||
  fail "broken: the message is not said once: $(cat "$tmp/broken.box")"

# --- a folder dropped onto tirva.exe plays it ----------------------------------------
cp -R "$native/game" "$tmp/мои игры/демо"
# run_window NAME [W H] -- ARGS...: tirva.exe ARGS with the probe waiting
# for its window (and for its client area to be W x H, when given).
run_window() {
  local name=$1 size=()
  shift
  while [ "$1" != -- ]; do size+=("$1"); shift; done
  shift
  rm -f "$tmp/$name.client"
  (cd "$here" && timeout 120 wine window_probe.exe client "$(winpath "$tmp/$name.client")" "${size[@]}" >/dev/null 2>&1) &
  local probe_pid=$!
  (cd "$here" && timeout 120 wine tirva.exe "$@" </dev/null >"$tmp/$name.out" 2>"$tmp/$name.err")
  status=$?
  wait "$probe_pid"
  [ -s "$tmp/$name.client" ] || fail "$name: no game window showed: $(head -c 300 "$tmp/$name.err")"
}
run_window dropped -- "$(winpath "$tmp/мои игры/демо")"
[ "$status" -eq 0 ] || fail "dropped folder: status $status: $(head -c 300 "$tmp/dropped.err")"
run_window dropped-level -- "$(winpath "$tmp/мои игры/демо/images/level.txt")"
[ "$status" -eq 0 ] || fail "dropped level file: status $status: $(head -c 300 "$tmp/dropped-level.err")"

# --- a 200 % screen: --window is in the game's pixels --------------------------------
stop_wine
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1
stop_wine
run_window scaled 1600 1200 -- --data demo --window 800x600 --record "$(winpath "$tmp/scaled.rec")"
[ "$(cat "$tmp/scaled.client" 2>/dev/null)" = "1600 1200" ] ||
  fail "--window 800x600 at LogPixels 192: a client area of $(cat "$tmp/scaled.client" 2>/dev/null)"
sizes=$(grep '^size' "$tmp/scaled.rec" 2>/dev/null | sort -u | tr '\n' ' ')
[ "$sizes" = "size 800 600 " ] || fail "--window 800x600 at LogPixels 192 drew frames of: $sizes"
echo "seen under Wine at LogPixels 192: client $(cat "$tmp/scaled.client" 2>/dev/null), frames $sizes"

finish "tirva.exe says in a box, in English and Russian, why it ends before play; a dropped folder plays; --window is in the game's pixels at 200 %"
