#!/usr/bin/env bash
# tirva --check through the real binary, one small broken game per case: a
# name only a script acquires is an item name; a UTF-8 level with a CP1251
# line; every error of a file in one run, a misspelt block keyword as one
# error; suggestions for block keywords and only from pictures of the same
# role; the screens and sprites; the start cell, the map's edges and wide
# speech; the game's own load error, which names its line on stderr; and
# the bundled demo, which gives nothing at all.
# Arguments: tirva binary, source dir, build dir.
set -uo pipefail
tirva=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")  # the script changes folders
# shellcheck source=lib/check_game.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/check_game.bash"

# Every level below starts with these cells and ends with a walled map, so
# that each case shows its own problem only.
head='клетка
символ .
-клетка
клетка
символ #
действие "попытка пройти"
сказать "Стена."
конец
-действие
-клетка'
walls='карта
#####
#...#
#####
-карта
начало 1 1'

# --- a name a script acquires is an item's name ---------------------------
make_game acquired <<LEVEL
$head
клетка
символ k
действие "попытка пройти"
приобрести ключ
-действие
действие ключ Отпереть
потерять ключ
изменить .
-действие
-клетка
$walls
карта
#k#
-карта
LEVEL
cat >"$work/acquired.expected" <<'OUT'
acquired/images/level.txt:14: warning: no item block defines "ключ", so it enters the inventory without a picture
acquired/images/level.txt: 0 errors, 1 warning
OUT
expect_check acquired 0

# --- a UTF-8 level with one line in CP1251 --------------------------------
cp -r "$work/base" "$work/mixed"
{
  printf '%s\n' "$head" "клетка" "символ g"
  printf 'картинка .\\images\\grass.bmp\n' | iconv -f UTF-8 -t CP1251
  printf '%s\n' "-клетка" "$walls" "карта" "#g#" "-карта"
} >"$work/mixed/images/level.txt"
cat >"$work/mixed.expected" <<'OUT'
mixed/images/level.txt:13: warning: this line is not UTF-8 like the rest of the file; the game reads it as CP1251 (Windows-1251). Save the whole file in one encoding
mixed/images/level.txt: 0 errors, 1 warning
OUT
expect_check mixed 0

# --- a misspelt "клетка": one error, and its block read as meant ----------
make_game misspelt <<LEVEL
$head
клека
символ f
действие "попытка пройти"
сказать "Цветы."
пройти
-действие
-клетка
$walls
карта
#f#
-карта
LEVEL
cat >"$work/misspelt.expected" <<'OUT'
misspelt/images/level.txt:11: error: "клека" is no keyword, so the game ignores this line and reads the lines of its block as top-level lines; did you mean "клетка"?
misspelt/images/level.txt: 1 error, 0 warnings
OUT
expect_check misspelt 1

# --- several errors, each with the game's message, in one run -------------
make_game errors <<LEVEL
$head
клетка
символ a
картика .\images\grass.bmp
-клетка
клетка
символ b
клетка
символ c
-клетка
предмет лампа
приобрести
карта
#abc#
-карта
LEVEL
cat >"$work/errors.expected" <<'OUT'
errors/images/level.txt:13: error: неизвестная команда картика [unknown command] (in the cell block opened at line 11; did you mean "картинка"?)
errors/images/level.txt:17: error: неизвестная команда клетка [unknown command] (in the cell block opened at line 15, which has no "-клетка" before this line)
errors/images/level.txt:20: error: не удалось прочитать предмет лампа [could not read the item] (the file ends before "-предмет" closes this item block)
errors/images/level.txt: 3 errors, 0 warnings
OUT
expect_check errors 1

# --- a missing toolbar is offered no cell picture --------------------------
make_game toolbar <<LEVEL
$head
клетка
символ d
картинка .\images\door.bmp
-клетка
$walls
карта
#d#
-карта
LEVEL
mv "$work/toolbar/images/toolbar.bmp" "$work/toolbar/images/door.bmp"
cat >"$work/toolbar.expected" <<'OUT'
toolbar/images/level.txt: warning: the toolbar picture ".\images\toolbar.bmp" cannot be loaded: there is no such file
toolbar/images/level.txt:13: warning: the picture ".\images\door.bmp" is 200 x 100, not 128 x 96 (a map cell): the game draws only its top-left 128 x 96 pixels, so its right 72 columns are cut off and its bottom 4 rows are cut off
toolbar/images/level.txt: 0 errors, 2 warnings
OUT
expect_check toolbar 0

# --- the screens and the sprites --------------------------------------------
make_game pictures <<LEVEL
$head
$walls
LEVEL
convert -size 1280x720 xc:navy -type TrueColor "BMP3:$work/pictures/images/poster.bmp"
printf 'BM not a picture' >"$work/pictures/images/end.bmp"
rm "$work/pictures/images/tirva_l2.bmp"
convert -size 60x64 xc:red -type TrueColor "BMP3:$work/pictures/images/podruga_red.bmp"
cat >"$work/pictures.expected" <<'OUT'
pictures/images/poster.bmp: warning: the title poster is 1280 x 720, not 640 x 480: the game shows its top-left 640 x 480 pixels, so its right 640 columns are cut off and its bottom 240 rows are cut off
pictures/images/end.bmp: warning: the end picture cannot be loaded: the file is no Windows bitmap the game reads; the game shows a black screen instead
pictures/images/tirva_l2.bmp: warning: the hero's sprite (walking left, second frame) cannot be loaded: there is no such file; the character is invisible in that pose
pictures/images/podruga_red.bmp: warning: the friend's sprite (blushing) is 60 x 64, while the friend's other sprites are 64 x 64: the character changes size between poses
pictures/images/level.txt: 0 errors, 4 warnings
OUT
expect_check pictures 0

# --- the start, the map's edges and speech wider than a 640-pixel window ---
make_game play <<LEVEL
$head
клетка
символ s
действие "попытка пройти"
сказать "Здесь так много всего сказано, что это никак не помещается в окне"
конец
-действие
-клетка
карта
#####
s....
#####
-карта
начало 0 1
LEVEL
cat >"$work/play.expected.head" <<'OUT'
play/images/level.txt:14: warning: this speech is
play/images/level.txt:20: warning: the character can walk left off the map from (column 0, row 1), into black: nothing outside the map refuses a step
play/images/level.txt:20: warning: the character can walk right off the map from (column 4, row 1), into black: nothing outside the map refuses a step
play/images/level.txt:23: warning: the start (column 0, row 1) is on a cell of kind "s", which refuses entry (its "попытка пройти" action never walks on): the character starts where it could never step
play/images/level.txt: 0 errors, 4 warnings
OUT
(cd "$work" && "$tirva" --check --data play) >"$work/play.out" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "play: exit status $status, wanted 0"
# The speech's width comes from the font: only its start is fixed here.
n=0
while IFS= read -r want; do
  n=$((n + 1))
  got=$(sed -n "${n}p" "$work/play.out")
  [[ "$got" == "$want"* ]] || fail "play: line $n is '$got', wanted it to start with '$want'"
done <"$work/play.expected.head"
[ "$(wc -l <"$work/play.out")" -eq "$n" ] || fail "play: $(wc -l <"$work/play.out") lines, wanted $n"

# --- the game's own load error names its line on stderr --------------------
printf 'key ENTER\nkey ENTER\ntick\n' >"$work/start.script"
(cd "$work" && "$tirva" --headless --data errors --script start.script) >"$work/load.out" 2>"$work/load.err"
status=$?
[ "$status" -eq 1 ] || fail "load error: exit status $status, wanted 1"
cat >"$work/load.expected" <<'OUT'
неизвестная команда картика
images/level.txt:13: error: неизвестная команда картика [unknown command] (in the cell block opened at line 11; did you mean "картинка"?)
tirva: run "tirva --check" in the game folder to list every problem of the level
OUT
diff -u "$work/load.expected" "$work/load.err" || fail "load error: stderr differs"
rm "$work/errors/images/level.txt"
(cd "$work" && "$tirva" --headless --data errors --script start.script) >"$work/load.out" 2>"$work/load.err"
expect_line "$work/load.err" 1 'Не удалось открыть файл .\images\level.txt'
expect_line "$work/load.err" 2 'images/level.txt: error: Не удалось открыть файл .\images\level.txt [could not open the file]'
expect_line "$work/load.err" 3 'tirva --check'

# --- the bundled demo has nothing to tell -----------------------------------
demo="$3/game"
if [ -f "$demo/images/level.txt" ]; then
  out=$("$tirva" --check --data "$demo" 2>&1)
  status=$?
  [ "$status" -eq 0 ] || fail "the demo: --check gave status $status"
  [ "$out" = "$demo/images/level.txt: 0 errors, 0 warnings" ] || fail "the demo: --check says: $out"
else
  fail "the demo's game folder $demo is not built"
fi

finish "--check tells every problem of a game, each at its place"
