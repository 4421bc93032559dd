#!/usr/bin/env bash
# A short headless playthrough with every error checker on: under Valgrind
# (no invalid read or write, no use of uninitialised memory, no leak) for an
# ordinary build, or under LeakSanitizer for a build made with
# AddressSanitizer, which Valgrind cannot run. The game is the demo when the
# build has made it, and a fixture level with a few pictures as well.
# Arguments: tirva binary, source dir, build dir.
set -euo pipefail
tirva=$1
build=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/lib/report.bash"

if grep -q __asan_init "$tirva" 2>/dev/null; then
  checker=(env ASAN_OPTIONS=detect_leaks=1:exitcode=99 UBSAN_OPTIONS=halt_on_error=1:exitcode=99)
  name="LeakSanitizer"
elif command -v valgrind >/dev/null 2>&1; then
  checker=(valgrind -q --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,possible
    --track-origins=yes --log-file="$work/valgrind.log")
  name="Valgrind"
else
  echo "SKIP: valgrind is not installed and $tirva is not built with AddressSanitizer"
  exit 0
fi

# A 24-bit bitmap of one colour: w h r g b.
bmp() {
  python3 - "$@" <<'PY'
import struct, sys
w, h, r, g, b = map(int, sys.argv[1:6])
row = bytes([b, g, r]) * w
row += b"\0" * ((4 - len(row) % 4) % 4)
data = row * h
sys.stdout.buffer.write(b"BM" + struct.pack("<IHHI", 54 + len(data), 0, 0, 54)
                        + struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0) + data)
PY
}
mkdir -p "$work/fixture/images"
if command -v python3 >/dev/null 2>&1; then
  bmp 128 96 60 110 60 > "$work/fixture/images/floor.bmp"
  bmp 128 96 120 120 120 > "$work/fixture/images/wall.bmp"
  bmp 64 64 200 160 40 > "$work/fixture/images/key.bmp"
  bmp 200 100 100 70 30 > "$work/fixture/images/toolbar.bmp"
  bmp 64 64 220 150 120 > "$work/fixture/images/tirva.bmp"
  bmp 64 64 200 140 110 > "$work/fixture/images/tirva_l1.bmp"
  bmp 320 240 40 60 40 > "$work/fixture/images/end.bmp"
fi
write_level "$work/fixture/images/level.txt" <<'LEVEL'
клетка
символ .
картинка .\images\floor.bmp
-клетка
клетка
символ #
картинка .\images\wall.bmp
действие "попытка пройти"
сказать "Тут стена"
покраснеть 2
-действие
-клетка
клетка
символ k
картинка .\images\floor.bmp
действие "попытка пройти"
приобрести ключ
изменитьрядом 1 0 .
-действие
-клетка
клетка
символ E
картинка .\images\wall.bmp
действие ключ Выйти
потерять ключ
прыгнуть
конец
-действие
-клетка
предмет ключ
картинка .\images\key.bmp
действие Осмотреть
сказать Ключ
ждать 2
-действие
-предмет
карта
######
#.k.E#
######
-карта
начало 1 1
LEVEL

# Walk into the wall, pick up the key, use it where it ends the game.
cat > "$work/fixture.script" <<'SCRIPT'
key ENTER
key ENTER
key UP
tick 8
key RIGHT
tick 12
key RIGHT
tick 12
key RIGHT
tick 12
key RIGHT
tick 12
key ENTER
tick 12
paint
size 640 480
tick 4
state
dump
key ESCAPE
SCRIPT

play() {  # game folder, script
  set +e
  "${checker[@]}" "$tirva" --headless --data "$1" --script "$2" > "$work/out" 2> "$work/err"
  local status=$?
  set -e
  if [ $status -ne 0 ]; then
    cat "$work/err" >&2
    [ -f "$work/valgrind.log" ] && cat "$work/valgrind.log" >&2
    fail "$name on $1: exit status $status"
  fi
  if [ -s "$work/valgrind.log" ]; then
    cat "$work/valgrind.log" >&2
    fail "$name reported errors on $1"
  fi
}

play "$work/fixture" "$work/fixture.script"
grep -q '"state":"STATE_END"' "$work/out" || fail "the fixture was not played to its end: $(head -c 400 "$work/out")"

if [ -f "$build/game/images/level.txt" ]; then
  # The demo: both characters, a little walking and trying things.
  for choose in LEFT RIGHT; do
    {
      echo "key ENTER"; echo "key $choose"; echo "key ENTER"
      for k in RIGHT RIGHT DOWN ENTER LEFT UP RBRACKET ENTER DOWN LBRACKET; do echo "key $k"; echo "tick 11"; done
      echo "state"; echo "key ESCAPE"
    } > "$work/demo.script"
    play "$build/game" "$work/demo.script"
    grep -q '"state":"STATE_' "$work/out" || fail "the demo did not play"
  done
fi
echo "ok ($name: no errors, no leaks)"
