#!/usr/bin/env bash
# The program without its game: copied alone into a folder and started to
# play where there is no game, it says so at once, before any window (here
# there is no display at all, so a window would only fail), in English and
# in Russian, names every folder it looked in and what to do, and ends with
# status 1. Where any of those folders holds the level (the letter case of
# the current folder's as the game itself matches it), or with --data, or
# in the headless driver and the checker, it goes on as it always did.
# Arguments: tirva binary, source dir, build dir.
set -uo pipefail
tirva=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/lib/report.bash" counting

# The program alone, in a folder of its own below a parent, as a copy to the
# desktop would leave it.
program="$work/parent/alone"
mkdir -p "$program" "$work/here"
cp "$tirva" "$program/tirva"

# run DIR ARGS...: the copied program started in DIR with no display;
# leaves $status, $work/out and $work/err.
run() {
  local dir=$1
  shift
  (cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work" \
    timeout 20 "$program/tirva" "$@" </dev/null >"$work/out" 2>"$work/err")
  status=$?
}

# --- no game anywhere --------------------------------------------------------
run "$work/here"
[ "$status" -eq 1 ] || fail "without a game: status $status, not 1"
[ -s "$work/out" ] && fail "without a game: something went to stdout: $(cat "$work/out")"
grep -q "cannot open a window" "$work/err" && fail "without a game it still tried to open a window"
for want in "no game here to play" "здесь нет игры" "images/level.txt" \
    "  $work/here" "  $program" "  $program/demo" "  $work/parent/share/games/tirva/demo" \
    "tirva --data FOLDER" "tirva --data ПАПКА" "Put the game's images folder beside the program" \
    "Положите папку images с игрой рядом с программой"; do
  grep -q -F -- "$want" "$work/err" || fail "without a game the message lacks '$want': $(cat "$work/err")"
done
# Each half names the folders: the English before the Russian, each listing all four.
[ "$(grep -c -F -- "  $program/demo" "$work/err")" -eq 2 ] ||
  fail "the folder list is not in both halves: $(cat "$work/err")"
grep -n "" "$work/err" | grep -F "здесь нет игры" | grep -q -v "^1:" ||
  fail "the Russian half does not follow the English one"

# A folder called level.txt is no level.
mkdir -p "$work/folder/images/level.txt"
run "$work/folder"
[ "$status" -eq 1 ] && grep -q "no game here to play" "$work/err" ||
  fail "a folder named images/level.txt counted as a game: status $status, $(head -c 300 "$work/err")"

# --- a game in one of the folders looked in: the window is tried -----------
# Each case: a description, where the level lies (relative to $work), the
# folder the program is started in.
cases=(
  "the current folder's level|cwd/images/level.txt|cwd"
  "the current folder's level in another letter case|case/Images/LEVEL.TXT|case"
  "images beside the program|parent/alone/images/level.txt|here"
  "demo/ beside the program|parent/alone/demo/images/level.txt|here"
  "the installed layout|parent/share/games/tirva/demo/images/level.txt|here"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r what level dir <<<"$entry"
  mkdir -p "$(dirname "$work/$level")" "$work/$dir"
  printf 'карта\n.\n-карта\n' >"$work/$level"
  run "$work/$dir"
  grep -q "no game here to play" "$work/err" && fail "$what: it said there is no game"
  grep -q "cannot open a window" "$work/err" || fail "$what: it did not go on to the window: $(cat "$work/err")"
  rm -f "$work/$level"
done

# --- --data naming a folder without a game: that folder, at once -----------
mkdir -p "$work/empty/images"
run "$work/here" --data "$work/empty"
[ "$status" -eq 1 ] || fail "--data without a game: status $status, not 1"
grep -q "cannot open a window" "$work/err" && fail "--data without a game: it went on to the window"
grep -q -x -F "tirva: the folder '$work/empty' holds no game: there is no images/level.txt in it." "$work/err" ||
  fail "--data without a game does not name the folder: $(cat "$work/err")"
grep -q -F "tirva --data FOLDER" "$work/err" || fail "--data without a game: no hint: $(cat "$work/err")"
# A folder that is not there at all is a usage error that names it.
run "$work/here" --data "$work/nowhere"
[ "$status" -eq 2 ] || fail "--data of no folder: status $status, not 2"
grep -q -F "there is no folder '$work/nowhere' to play" "$work/err" || fail "--data of no folder: $(cat "$work/err")"

# --- a folder dropped onto the program: its one argument plays it ----------
# The game (a level file is all the start looks for) in a folder with a
# space and Cyrillic letters, as Explorer hands a dropped folder over.
game="$work/мои игры/game one"
mkdir -p "$game/Images"
printf 'x\r\n' >"$game/Images/Level.TXT"
for what in "$game" "$game/" "$game/Images/Level.TXT"; do
  run "$work/here" "$what"
  grep -q "cannot open a window" "$work/err" || fail "dropped '$what': it did not go on to the window: $(cat "$work/err")"
  grep -q "usage:" "$work/err" && fail "dropped '$what': a usage error: $(cat "$work/err")"
done
run "$work/here" "$work/empty"
[ "$status" -eq 1 ] || fail "a dropped folder without a game: status $status, not 1"
grep -q -F "the folder '$work/empty' holds no game" "$work/err" || fail "a dropped folder without a game: $(cat "$work/err")"
# Anything else is read as the options it looks like.
printf 'x' >"$work/notes.txt"
for what in "$work/notes.txt" "$work/nowhere" "--windows"; do
  run "$work/here" "$what"
  [ "$status" -eq 2 ] || fail "'$what' alone: status $status, not 2"
  grep -q -F "unknown option '$what'" "$work/err" || fail "'$what' alone: $(cat "$work/err")"
done
run "$work/here" "$game" "$game"
[ "$status" -eq 2 ] || fail "two folders: status $status, not 2"

# --- the headless driver and the checker keep their ways --------------------

printf 'key ENTER\nkey ENTER\nstate\n' >"$work/script"
run "$work/here" --headless --script "$work/script"
[ "$status" -eq 1 ] || fail "--headless without a game: status $status, not 1 (the failed load)"
grep -q "no game here to play" "$work/err" && fail "--headless: it said there is no game"
head -n1 "$work/err" | grep -q "images.level.txt" ||
  fail "--headless without a game does not start with the load's message: $(head -n1 "$work/err")"

run "$work/here" --check
[ "$status" -eq 1 ] || fail "--check without a game: status $status, not 1"
grep -q "no game here to play" "$work/err" && fail "--check: it said there is no game"
grep -q "images/level.txt" "$work/out" || fail "--check without a game: $(cat "$work/out" "$work/err")"

finish "without its game the program says where it looked and what to do, before any window, and ends with status 1"
