#!/usr/bin/env bash
# --check on a level an editor mangled through a Western code page: the
# Windows-1251 (or UTF-8) text opened as Windows-1252 or Latin-1 and saved
# again as UTF-8, or saved as UTF-16. Each form gives one error that says
# what happened, with status 1, instead of a warning per line; doing what
# the error says (iconv stands in for the editor) gives back the level's
# own bytes, which check clean. A file in which no keyword at all is found
# is one error too. The level's own encodings, and a Windows-1251 level
# opened as Windows-1252 and saved again as Windows-1252 (the same bytes),
# check clean. The mangled files are made by iconv, not by the program's own
# tables.
# Arguments: tirva binary, source dir, build dir.
set -uo pipefail
tirva=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source "$(dirname "${BASH_SOURCE[0]}")/lib/check_game.bash"

# A small level that checks clean, with Ё, «» and a dash (bytes of CP1251
# that Windows-1252 and Latin-1 read differently).
make_game clean <<'LEVEL'
клетка
символ .
картинка .\images\grass.bmp
действие "попытка пройти"
сказать "Ёжик — «трава»"
-действие
-клетка
карта
...
...
-карта
начало 1 1
LEVEL
level="$work/clean/images/level.txt"
iconv -f CP1251 -t UTF-8 "$level" >"$work/level.utf8"

# run_check NAME: --check of game NAME from the work folder; $status, $out.
run_check() {
  out=$(cd "$work" && "$tirva" --check --data "$1" 2>&1)
  status=$?
}
run_check clean
[ "$status" -eq 0 ] || fail "the fixture level does not check clean: $out"

# Windows-1252 as Windows converts it: the five bytes it has no character
# for (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for U+0081 ... U+009D, which
# iconv refuses; they go round it.
from1252() {
  local to=() back=() h
  for h in 81 8d 8f 90 9d; do
    to+=(-e "s/\x$h/\x01{$h}/g")
    back+=(-e "s/\x01{$h}/\xc2\x$h/g")
  done
  LC_ALL=C sed "${to[@]}" | iconv -f WINDOWS-1252 -t UTF-8 | LC_ALL=C sed "${back[@]}"
}
to1252() {
  local to=() back=() h
  for h in 81 8d 8f 90 9d; do
    to+=(-e "s/\xc2\x$h/\x01{$h}/g")
    back+=(-e "s/\x01{$h}/\x$h/g")
  done
  LC_ALL=C sed "${to[@]}" | iconv -f UTF-8 -t WINDOWS-1252 | LC_ALL=C sed "${back[@]}"
}
export -f from1252 to1252

# Each form (fields split by @): a name, how the file was made from the
# CP1251 level (a command reading it on stdin), the words the error must
# hold, and how it is undone
# (a command reading the mangled file on stdin; empty: the error says to
# save it as UTF-8, which is checked to be clean instead).
forms=(
  "cp1251-as-1252-utf8@from1252@opened as Windows-1252 (Western European) and saved as UTF-8@Windows-1251 (Cyrillic) text@to1252"
  "cp1251-as-1252-utf8-bom@{ printf '\\xEF\\xBB\\xBF'; from1252; }@opened as Windows-1252 (Western European) and saved as UTF-8@Windows-1251 (Cyrillic) text@tail -c +4 | to1252"
  "cp1251-as-latin1-utf8@iconv -f LATIN1 -t UTF-8@opened as Latin-1 (ISO 8859-1) and saved as UTF-8@Windows-1251 (Cyrillic) text@iconv -f UTF-8 -t LATIN1"
  "utf8-as-1252-utf8@iconv -f CP1251 -t UTF-8 | from1252@opened as Windows-1252 (Western European) and saved as UTF-8@UTF-8 text@to1252"
  "utf8-bom-as-latin1-utf8@{ printf '\\xEF\\xBB\\xBF'; iconv -f CP1251 -t UTF-8; } | iconv -f LATIN1 -t UTF-8@opened as Latin-1 (ISO 8859-1) and saved as UTF-8@UTF-8 text@iconv -f UTF-8 -t LATIN1"
  "utf16@iconv -f CP1251 -t UTF-16@UTF-16 text (Notepad's \"Unicode\")@save it as UTF-8 instead@"
)
for form in "${forms[@]}"; do
  IFS='@' read -r name make what original undo <<<"$form"
  cp -r "$work/base" "$work/$name"
  bash -c "$make" <"$level" >"$work/$name/images/level.txt" || { fail "$name: the fixture cannot be made"; continue; }
  run_check "$name"
  [ "$status" -eq 1 ] || fail "$name: status $status, wanted 1"
  [ "$(wc -l <<<"$out")" -eq 2 ] || fail "$name: not one error and the summary: $out"
  first=$(head -n1 <<<"$out")
  [[ $first == "$name/images/level.txt: error: the file is "* ]] || fail "$name: the error is not about the file: $first"
  for want in "$what" "$original" "To undo it" "none of its 10 keyword lines"; do
    [[ $first == *"$want"* ]] || fail "$name: the error lacks '$want': $first"
  done
  tail -n1 <<<"$out" | grep -q -x "$name/images/level.txt: 1 error, 0 warnings" || fail "$name: $(tail -n1 <<<"$out")"
  if [ -n "$undo" ]; then
    # What the error says to do gives the level's own bytes back.
    bash -c "$undo" <"$work/$name/images/level.txt" >"$work/$name.undone" ||
      { fail "$name: the undo failed"; continue; }
    if [[ $original == "UTF-8 text" ]]; then
      expected=$work/level.utf8
      [[ $name == *bom* ]] && { printf '\xEF\xBB\xBF'; cat "$work/level.utf8"; } >"$work/level.utf8bom" &&
        expected=$work/level.utf8bom
    else
      expected=$level
    fi
    cmp -s "$work/$name.undone" "$expected" || fail "$name: undone as the error says, the file is not the level's own"
  fi
done
# The Russian word and what it reads as now, in the first form.
cp -r "$work/base" "$work/named"
from1252 <"$level" >"$work/named/images/level.txt"
run_check named
[[ $out == *'"клетка" on line 1 reads "êëåòêà"'* ]] || fail "the error does not show what \"клетка\" became: $out"
# In Russian the same error, said in Russian.
out=$(cd "$work" && env -u LC_ALL -u LC_MESSAGES LANG=ru_RU.UTF-8 "$tirva" --check --data named 2>&1)
[[ $out == 'named/images/level.txt: error: файл — текст в Windows-1251 (кириллица), который редактор открыл как '\
'Windows-1252 (западноевропейская) и сохранил в UTF-8: игра не узнаёт ни одной из его строк с ключевыми '\
'словами (всего 10) ("клетка" в строке 1 читается как "êëåòêà"). Чтобы это исправить, сохраните файл ещё раз в '\
'Windows-1252'* ]] || fail "the Russian error: $out"

# --- no keyword at all: one error, whatever the file is ----------------------
cp -r "$work/base" "$work/prose"
printf 'This is not a level.\r\nIt is a letter to grandfather.\r\n' >"$work/prose/images/level.txt"
run_check prose
[ "$status" -eq 1 ] || fail "a file without keywords: status $status"
[[ $out == "prose/images/level.txt: error: no line of the file begins with a keyword the game knows"* ]] ||
  fail "a file without keywords: $out"
[ "$(wc -l <<<"$out")" -eq 2 ] || fail "a file without keywords: more than one error: $out"

# --- letters replaced by "?": beyond repair, and what to do instead ----------
# Saved as "ANSI" by Notepad on a Western Windows, every Cyrillic letter of
# the level (Windows-1251 or UTF-8) becomes "?"; iconv's transliteration
# does the same. Nothing in the file says what the letters were.
for from in CP1251 UTF-8; do
  name=questions-$from
  cp -r "$work/base" "$work/$name"
  if [ $from = CP1251 ]; then source_level=$level; else source_level=$work/level.utf8; fi
  iconv -f $from -t WINDOWS-1252//TRANSLIT <"$source_level" >"$work/$name/images/level.txt"
  marks=$(tr -cd '?' <"$work/$name/images/level.txt" | wc -c)
  [ "$marks" -gt 20 ] || { fail "$name: the fixture has only $marks question marks"; continue; }
  run_check "$name"
  [ "$status" -eq 1 ] || fail "$name: status $status, wanted 1"
  [ "$(wc -l <<<"$out")" -eq 2 ] || fail "$name: not one error and the summary: $out"
  first=$(head -n1 <<<"$out")
  for want in "$name/images/level.txt: error: the file's Cyrillic letters have been replaced by \"?\" (it holds $marks of them)" \
      "cannot be brought back from this file" "an earlier copy" "UTF-8"; do
    [[ $first == *"$want"* ]] || fail "$name: the error lacks '$want': $first"
  done
done
# Question marks in a level that still has its letters are the author's own.
cp -r "$work/base" "$work/asks"
LC_ALL=C sed 's/\xe6\xe8\xea/???/' "$level" >"$work/asks/images/level.txt"
grep -q -F '???' "$work/asks/images/level.txt" || fail "the fixture with question marks was not made"
run_check asks
[ "$status" -eq 0 ] || fail "a level with question marks in its speech: $out"

# --- the level's own encodings, and a reading undone by saving the same bytes --
cp -r "$work/base" "$work/utf8"
cp "$work/level.utf8" "$work/utf8/images/level.txt"
cp -r "$work/base" "$work/utf8bom"
{ printf '\xEF\xBB\xBF'; cat "$work/level.utf8"; } >"$work/utf8bom/images/level.txt"
cp -r "$work/base" "$work/resaved"
from1252 <"$level" | to1252 >"$work/resaved/images/level.txt"
cmp -s "$level" "$work/resaved/images/level.txt" || fail "saved again as Windows-1252 the bytes changed"
for name in utf8 utf8bom resaved; do
  run_check $name
  [ "$status" -eq 0 ] || fail "$name: the level does not check clean: $out"
done

finish "a level mangled through a Western code page is one error that says how to undo it, one whose letters became \"?\" one that says they are lost; the level's own encodings check clean"
