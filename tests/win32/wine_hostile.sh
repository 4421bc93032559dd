#!/usr/bin/env bash
# Hostile input for tirva.exe under Wine, each run beside the native build
# (lib/twin.sh), which must give the same bytes: no crash, the same messages,
# statuses, dumps and shots. Damaged bitmaps (the fuzz corpus's bitmaps cut
# short at every header boundary, and with header fields set to absurd
# values: huge or negative sizes, unknown bit depths and compressions, pixel
# data past the end), loaded as items and drawn as cells in one level; level
# files from the fuzz corpus and made here (NUL and end-of-file bytes in
# lines, a line of 5 MB, unclosed blocks, picture paths that are device names,
# folders or missing, a level file that is a folder), each loaded, dumped,
# ticked and shot.
# Arguments: tirva.exe, source folder, Windows build folder, native build.
set -uo pipefail
exe=$1 src=$2 native=$4

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
mkdir -p "$tmp/work"
export TWIN_EXE=$exe TWIN_NATIVE=$native/tirva TWIN_LOG=$tmp/log TWIN_WORK=$tmp/work TWIN_SHOTS=0
# Runs for a person (--check) may differ in their path separators only.
twin="$src/tests/win32/person_twin.sh"
demo="$native/game/images"

# A game folder with the demo's sprites and screens; the level is the test's.
new_game() {
  local game=$1 f
  mkdir -p "$game/images"
  for f in "$demo"/*.bmp; do ln -s "$f" "$game/images/$(basename "$f")"; done
}

# put32 FILE OFFSET VALUE: a little-endian 32-bit field written in place.
put32() {
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($3 & 255)) $((($3 >> 8) & 255)) \
    $((($3 >> 16) & 255)) $((($3 >> 24) & 255)))" |
    dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}
put16() {
  printf "$(printf '\\x%02x\\x%02x' $(($3 & 255)) $((($3 >> 8) & 255)))" |
    dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

# --- damaged bitmaps ------------------------------------------------------------
pictures="$tmp/pictures/images"
new_game "$tmp/pictures"
n=0
add() { cp "$1" "$pictures/h$n.bmp"; n=$((n + 1)); }
for good in "$src"/fuzz/corpus/fuzz_bmp/*.bmp; do
  size=$(stat -c %s "$good")
  add "$good"
  for cut in 0 1 2 13 14 17 18 30 53 54 $((size - 1)); do
    [ $cut -lt "$size" ] || continue
    head -c $cut "$good" >"$tmp/cut.bmp"
    add "$tmp/cut.bmp"
  done
  # Header fields: width, height, planes, bits, compression, data offset,
  # palette size.
  for patch in "18 32 2147483647" "18 32 0" "22 32 -2147483648" "22 32 100000" "18 32 -5" \
    "26 16 2" "28 16 7" "28 16 0" "28 16 64" "30 32 9" "30 32 3" "10 32 4294967280" \
    "10 32 $size" "46 32 4294967295" "46 32 300" "14 32 4294967295" "14 32 12"; do
    read -r offset width value <<<"$patch"
    cp "$good" "$tmp/patched.bmp"
    [ $((offset + width / 8)) -le "$size" ] || continue
    "put$width" "$tmp/patched.bmp" "$offset" "$((value & 0xFFFFFFFF))"
    add "$tmp/patched.bmp"
  done
done
# A level with one item and one cell per picture: the dump says which loaded,
# the shots show what each drew.
{
  symbols=ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789
  row=""
  for ((i = 0; i < n; i++)); do
    echo "предмет p$i"
    echo "картинка .\\images\\h$i.bmp"
    echo "-предмет"
    if [ $i -lt ${#symbols} ]; then
      echo "клетка"
      echo "символ ${symbols:$i:1}"
      echo "картинка .\\images\\h$i.bmp"
      echo "-клетка"
      row+=${symbols:$i:1}
    fi
  done
  echo "карта"
  for ((r = 0; r < 4; r++)); do echo "$row"; done
  echo "-карта"
  echo "начало 0 0"
} | iconv -f UTF-8 -t CP1251 >"$pictures/level.txt"
# The hostile pictures as the screens too: the first damaged one is the poster.
cat >"$tmp/pictures.script" <<EOF
tick
shot $tmp/pictures-poster.bmp
key ENTER
key ENTER
dump
state
tick 3
shot $tmp/pictures-play.bmp
key RBRACKET
key RIGHT
tick 12
state
shot $tmp/pictures-walk.bmp
EOF
rm -f "$pictures/poster.bmp"
cp "$pictures/h1.bmp" "$pictures/poster.bmp"
"$twin" --headless --data "$tmp/pictures" --script "$tmp/pictures.script" >"$tmp/out" 2>"$tmp/err"
status=$?
[ $status -eq 0 ] || fail "the damaged pictures' level ended with status $status: $(head -c 300 "$tmp/err")"
loaded=$(grep -o '"picture":true' "$tmp/out" | wc -l)
refused=$(grep -o '"picture":false' "$tmp/out" | wc -l)
echo "$n pictures, the good and the damaged: $loaded loaded, $refused refused"
[ "$loaded" -gt 0 ] && [ "$refused" -gt 0 ] || fail "the pictures all loaded or all failed: $loaded / $refused"

# --- hostile levels ----------------------------------------------------------------
levels="$tmp/levels"
mkdir -p "$levels"
for level in "$src"/fuzz/corpus/fuzz_level/*; do cp "$level" "$levels/$(basename "$level")"; done
to_cp1251() { iconv -f UTF-8 -t CP1251 | sed 's/$/\r/'; }
printf '\xea\xe0\xf0\xf2\xe0\r\nab\0cd\r\nx\x1Ay\r\n-\xea\xe0\xf0\xf2\xe0\r\n' >"$levels/nul_eof_in_lines.txt"
{ printf 'клетка\r\nсимвол a\r\nкартинка '; head -c $((5 << 20)) /dev/zero | tr '\0' 'x'; printf '\r\n-клетка\r\n'; } |
  iconv -f UTF-8 -t CP1251 >"$levels/five_megabyte_line.txt"
to_cp1251 >"$levels/unclosed.txt" <<'EOF'
клетка
символ a
картинка .\images\grass.bmp
действие "попытка пройти"
сказать никогда не закрыто
EOF
to_cp1251 >"$levels/devices.txt" <<'EOF'
клетка
символ a
картинка CON
картинка .\images\NUL
картинка .\images\aux.bmp
картинка \\.\pipe\tirva-nobody
картинка COM1
картинка /dev/zero
картинка .\images
картинка .\images\nothing.bmp
картинка C:\
картинка .\images\grass.bmp
-клетка
предмет a
картинка .\images\CON.bmp
-предмет
карта
aaa
-карта
начало 1 0
EOF
to_cp1251 >"$levels/numbers.txt" <<'EOF'
карта
....
....
-карта
начало 99999999999999999999999999999999999999999999999999 -1
EOF
script="key ENTER
key ENTER
dump
state
tick 5
state
shot SHOT"
for level in "$levels"/*; do
  name=$(basename "$level")
  game="$tmp/game-$name"
  new_game "$game"
  cp "$level" "$game/images/level.txt"
  echo "${script/SHOT/$tmp/$name.bmp}" >"$tmp/$name.script"
  "$twin" --headless --data "$game" --script "$tmp/$name.script" >"$tmp/out" 2>"$tmp/err"
  echo "$name: status $?, $(head -n1 "$tmp/err" | head -c 100)"
  if [ "$name" = devices.txt ]; then
    # The checker says what the host has at each path, and on Windows CON,
    # NUL, aux.bmp and COM1 are devices ("it is not a file") where Linux has
    # no such file: the same warnings on the same lines, in other words.
    wine "$exe" --check --data "$game" >"$tmp/check.wine" 2>&1
    wine_status=$?
    "$native/tirva" --check --data "$game" >"$tmp/check.native" 2>&1
    native_status=$?
    [ $wine_status -eq $native_status ] || fail "--check of the device names: status $wine_status, native $native_status"
    # tirva.exe writes the paths with backslashes.
    tr '\\' '/' <"$tmp/check.wine" | cut -d: -f1-3 >"$tmp/check.wine.lines"
    cut -d: -f1-3 "$tmp/check.native" >"$tmp/check.native.lines"
    cmp -s "$tmp/check.wine.lines" "$tmp/check.native.lines" ||
      fail "--check of the device names warns on other lines: $(diff "$tmp/check.native.lines" "$tmp/check.wine.lines" | head -n 6)"
  else
    "$twin" --check --data "$game" >/dev/null 2>&1
  fi
done
# A level file that is a folder, and a game folder with no level at all.
game="$tmp/game-folder-level"
new_game "$game"
mkdir "$game/images/level.txt"
printf 'key ENTER\nkey ENTER\nstate\n' | "$twin" --headless --data "$game" >/dev/null 2>&1
printf 'key ENTER\nkey ENTER\nstate\n' | "$twin" --headless --data "$tmp/pictures/images" >/dev/null 2>&1

different=$(grep -c '^DIFFERENT' "$TWIN_LOG")
files=$(sed -n 's/^same: .*, \([0-9]*\) files: .*/\1/p' "$TWIN_LOG" | awk '{ n += $1 } END { print n + 0 }')
runs=$(grep -c -E '^(same|DIFFERENT)' "$TWIN_LOG")
echo "compared $runs runs ($different different), $files shots byte-identical"
if [ "$different" -ne 0 ]; then
  grep -A6 '^DIFFERENT' "$TWIN_LOG" | head -n 80
  failures=$((failures + 1))
fi
[ "$runs" -ge 20 ] || fail "only $runs runs were compared"
[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "PASS: hostile pictures and levels give tirva.exe under Wine the native build's results"
