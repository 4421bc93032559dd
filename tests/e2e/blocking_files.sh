#!/usr/bin/env bash
# Files that would block the reader: a game whose level names, as pictures,
# named pipes nobody writes to and devices (the zero and null devices, and a
# pipe in the toolbar's and a sprite's place), and a game whose level file is
# itself a pipe. Every tool that reads the game (--check, --headless, --map,
# --explore) finishes at once: a picture that is no file is a warning and no
# picture, the level as a pipe is the load's error. A headless script from a
# pipe, on the other hand, is read: that is how a tool feeds the driver.
# Arguments: tirva binary, source dir, build dir.
set -euo pipefail
tirva=$1 build=$3
source "$(dirname "${BASH_SOURCE[0]}")/lib/report.bash" counting
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run NAME EXPECTED_STATUS ARGS...: the program, bounded in time; a run that
# is still waiting after 20 s is a hang.
run() {
  local name=$1 expected=$2 status=0
  shift 2
  timeout 20 "$tirva" "$@" </dev/null >"$work/out" 2>"$work/err" || status=$?
  if [ $status -eq 124 ]; then
    fail "$name: still waiting after 20 s"
  elif [ $status -ne "$expected" ]; then
    fail "$name: status $status, wanted $expected: $(head -c 400 "$work/err")"
  fi
}

game=$work/game
mkdir -p "$game/images"
if [ -d "$build/game/images" ]; then cp "$build/game/images/"*.bmp "$game/images/"; fi
rm -f "$game/images/toolbar.bmp" "$game/images/tirva.bmp"
mkfifo "$game/images/toolbar.bmp" "$game/images/tirva.bmp" "$game/images/pipe.bmp" "$game/images/Кот.bmp"
ln -s /dev/zero "$game/images/zero.bmp"
ln -s /dev/null "$game/images/null.bmp"
# The cell's pictures: a pipe, the devices, and a pipe whose name differs
# in letter case (found by matching names in the folder).
write_level "$game/images/level.txt" <<'LEVEL'
клетка
символ .
картинка .\images\pipe.bmp
картинка .\images\zero.bmp
картинка .\images\null.bmp
картинка .\images\кот.bmp
-клетка
предмет ключ
картинка .\images\pipe.bmp
приобрести
-предмет
карта
...
-карта
начало 1 0
LEVEL

run "--check, pictures that are pipes and devices" 0 --check --data "$game"
for line in 3 4 5 6 9; do
  grep -q "level.txt:$line: warning: the picture .* cannot be loaded: it is not a file" "$work/out" ||
    fail "--check gives no warning for the picture at line $line: $(cat "$work/out")"
done
grep -q 'warning: the toolbar picture .* it is not a file' "$work/out" ||
  fail "--check gives no warning for the toolbar that is a pipe: $(cat "$work/out")"

printf 'key ENTER\nkey ENTER\ntick 3\nstate\ndump\nshot %s\n' "$work/shot.bmp" >"$work/script"
run "--headless, pictures that are pipes and devices" 0 --headless --data "$game" --script "$work/script"
grep -q '"state":"STATE_IDLE"' "$work/out" || fail "the game did not start: $(cat "$work/out")"
grep -q '"frames":4' "$work/out" || fail "the cell lost its frames: $(cat "$work/out")"
grep -q '"picture":false' "$work/out" || fail "the item's pipe loaded as a picture: $(cat "$work/out")"
grep -q '"toolbar":false' "$work/out" || fail "the toolbar's pipe loaded as a picture: $(cat "$work/out")"
[ -s "$work/shot.bmp" ] || fail "no shot was written"

run "--map, pictures that are pipes and devices" 0 --map "$work/map.png" --data "$game"
run "--explore, pictures that are pipes and devices" 1 --explore --data "$game" --max-states 1000

# The level file itself a pipe nobody writes to.
mv "$game/images/level.txt" "$work/level.txt"
mkfifo "$game/images/level.txt"
run "--check, the level a pipe" 1 --check --data "$game"
grep -q "level.txt: error: " "$work/out" || fail "--check on a pipe as the level: $(cat "$work/out")"
printf 'key ENTER\nkey ENTER\nstate\n' >"$work/script"
run "--headless, the level a pipe" 1 --headless --data "$game" --script "$work/script"
run "--map, the level a pipe" 1 --map "$work/map.png" --data "$game"
run "--explore, the level a pipe" 1 --explore --data "$game"
rm "$game/images/level.txt"
mv "$work/level.txt" "$game/images/level.txt"

# A script from a named pipe (its writer comes a little later) and from a
# process substitution is read to its end.
mkfifo "$work/script.pipe"
(sleep 1; printf 'state\ntick 2\nstate\n' >"$work/script.pipe") &
writer=$!
status=0
timeout 20 "$tirva" --headless --data "$game" --script "$work/script.pipe" >"$work/out" 2>"$work/err" || status=$?
wait "$writer" || true
[ $status -eq 0 ] && [ "$(grep -c '"tick"' "$work/out")" -eq 2 ] ||
  fail "a script from a named pipe: status $status, output $(cat "$work/out") $(head -c 300 "$work/err")"
status=0
timeout 20 "$tirva" --headless --data "$game" --script <(printf 'state\n') >"$work/out" 2>"$work/err" || status=$?
[ $status -eq 0 ] && grep -q '"state":"STATE_POSTER"' "$work/out" ||
  fail "a script from a process substitution: status $status, $(head -c 300 "$work/err")"

finish "pipes and devices named by a level are warnings, never a wait; a script from a pipe is read"
