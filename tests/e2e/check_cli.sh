#!/usr/bin/env bash
# tirva --check through the real binary: broken levels give their lines in the
# compilers' form and status 1, a level with warnings only gives status 0, the
# level's name is as the user reaches it, no display is needed, and options
# that do not go with --check are usage errors (status 2).
# Arguments: tirva binary, source dir, build dir.
set -uo pipefail
tirva=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")  # the script changes folders
# shellcheck source=lib/check_game.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/check_game.bash"

# --- a level with mistakes that load: warnings only, status 0 -------------
make_game warned <<'LEVEL'
клетка
символ .
картинка .\images\gras.bmp
-клетка
клетка
символ X
действие "попытка пройти"
сказат Ой
изменить Q
-действие
действие ключь Открыть
приобрести меч
-действие
-клетка
клетка
символ u
картинка .\images\grass.bmp
-клетка
предмет ключ
приобрести
-предмет
предмет перо
-предмет
карта
.X.
..Z
-карта
начало 7 0
подруга
LEVEL
cat >"$work/warned.expected" <<'OUT'
warned/images/level.txt: warning: no script holds "конец", so the game can never end
warned/images/level.txt:3: warning: the picture ".\images\gras.bmp" cannot be loaded: there is no such file; the nearest is ".\images\grass.bmp"
warned/images/level.txt:8: warning: unknown script command "сказат": the line does nothing; did you mean "сказать"?
warned/images/level.txt:9: warning: this line writes the map byte "Q", which is no cell kind's symbol
warned/images/level.txt:11: warning: the trigger "ключь" is neither "попытка пройти" nor any item's name, so this action never runs; did you mean "ключ"?
warned/images/level.txt:12: warning: no item block defines "меч", so it enters the inventory without a picture
warned/images/level.txt:15: warning: cell kind "u" is never used: no map row holds it and no "изменить" or "изменитьрядом" writes it
warned/images/level.txt:22: warning: item "перо" is never acquired: neither its block nor any script holds "приобрести" for it
warned/images/level.txt:26: warning: map byte "Z" (first at column 2, counted from 0) is no cell kind's symbol
warned/images/level.txt:28: warning: the start position (column 7, row 0) is outside the map; the map has 2 rows
warned/images/level.txt:29: warning: the friend's section opened here is still open at the end of the file; close it with "-подруга"
warned/images/level.txt: 0 errors, 11 warnings
OUT
expect_check warned 0

# --- a load that fails for one character only ------------------------------
# The hero's block runs past the friend's "-клетка" into the next block.
make_game hero_fails <<'LEVEL'
клетка
символ .
подруга
-клетка
-подруга
клетка
символ X
действие "попытка пройти"
конец
-действие
-клетка
карта
XXX
X.X
XXX
-карта
начало 1 1
LEVEL
cat >"$work/hero_fails.expected" <<'OUT'
hero_fails/images/level.txt:6: error: for the hero: неизвестная команда клетка [unknown command] (in the cell block opened at line 1, which has no "-клетка" before this line; the "-клетка" at line 4 counts only for the friend)
hero_fails/images/level.txt: 1 error, 0 warnings
OUT
expect_check hero_fails 1

# --- a load that fails for both: the game's message at its line ------------
make_game map_gap <<'LEVEL'
клетка
символ .
действие "попытка пройти"
прыгнуть
-Действие
-действие
-клетка
карта
..

..
-карта
LEVEL
cat >"$work/map_gap.expected" <<'OUT'
map_gap/images/level.txt:5: warning: "-Действие" does not close the action, only "-действие" in small letters does; the line stays in the script and does nothing
map_gap/images/level.txt:10: error: Не удалось прочитать карту [could not read the map] (an empty line inside the map block opened at line 8; the map ends only at "-карта")
map_gap/images/level.txt: 1 error, 1 warning
OUT
expect_check map_gap 1

make_game item_open <<'LEVEL'
предмет фонарь
приобрести
действие Светить
сказать Светло.
-действие
LEVEL
cat >"$work/item_open.expected" <<'OUT'
item_open/images/level.txt:1: error: не удалось прочитать предмет фонарь [could not read the item] (the file ends before "-предмет" closes this item block)
item_open/images/level.txt: 1 error, 0 warnings
OUT
expect_check item_open 1

# --- the language of the user's locale --------------------------------------
# In Russian the checker speaks Russian and the loader's message stands
# alone; LC_ALL before LC_MESSAGES before LANG, and a language tirva does not
# speak is English.
# These are the POSIX locale's rules. Where this test runs with tirva.exe
# beside the native program (the Windows tests' twin, which sets TWIN_EXE),
# the Windows program takes Windows' user language instead, and locales
# this machine need not have would only make bash and Wine complain.
if [ -z "${TWIN_EXE:-}" ]; then
  cp -r "$work/map_gap" "$work/map_gap_ru"
  cat >"$work/map_gap_ru.expected" <<'OUT'
map_gap_ru/images/level.txt:5: warning: "-Действие" не закрывает действие, закрывает только "-действие" строчными буквами; строка остаётся в скрипте и ничего не делает
map_gap_ru/images/level.txt:10: error: Не удалось прочитать карту (пустая строка внутри блока карты, открытого в строке 8; карта кончается только на "-карта")
map_gap_ru/images/level.txt: 1 ошибка, 1 предупреждение
OUT
  expect_check map_gap_ru 1 LC_ALL= LANG=ru_RU.UTF-8
  expect_check map_gap_ru 1 LC_ALL= LANG=en_US.UTF-8 LC_MESSAGES=ru_RU.UTF-8
  expect_check map_gap_ru 1 LC_ALL=ru_RU.UTF-8 LC_MESSAGES=en_US.UTF-8
  cp -r "$work/map_gap" "$work/map_gap_en"
  sed 's/^map_gap/map_gap_en/' "$work/map_gap.expected" >"$work/map_gap_en.expected"
  expect_check map_gap_en 1 LC_ALL= LANG=ru_RU.UTF-8 LC_MESSAGES=en_GB.UTF-8
  expect_check map_gap_en 1 LC_ALL=de_DE.UTF-8 LANG=ru_RU.UTF-8
  expect_check map_gap_en 1 LC_ALL= LANG=
fi

# --- no level file at all ---------------------------------------------------
mkdir -p "$work/empty/images"
# Named with --data, the folder is said to hold no game, once, instead of a
# line for every file that is missing from it.
cat >"$work/empty.expected" <<'OUT'
tirva: the folder 'empty' holds no game: there is no images/level.txt in it.
Name the game folder, the one that holds images: tirva --check --data FOLDER
OUT
expect_check empty 1

# --- started inside the game folder, the name is the folder's own ----------
out=$(cd "$work/item_open" && "$tirva" --check)
status=$?
[ "$status" -eq 1 ] || fail "--check without --data: status $status, wanted 1"
first=$(head -n1 <<<"$out")
case "$first" in
  "images/level.txt:1: error: "*) ;;
  *) fail "--check without --data names the file as: $first" ;;
esac

# --- usage errors -----------------------------------------------------------
for args in "--check --headless" "--check --window 640x480" "--check --script -" \
  "--headless --check" "--check --record r.txt" "--check --data"; do
  # shellcheck disable=SC2086
  "$tirva" $args >"$work/usage.out" 2>"$work/usage.err" </dev/null
  status=$?
  [ "$status" -eq 2 ] || fail "'tirva $args' gave status $status, wanted 2"
  grep -q "usage:" "$work/usage.err" || fail "'tirva $args' printed no usage"
done

finish "--check reports broken levels line by line with the right statuses"
