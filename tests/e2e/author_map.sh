#!/usr/bin/env bash
# tirva --map through the real binary: a fixture level of solid-colour
# pictures gives each cell's colour at its place on the 128 x 96 grid, at
# scale 1 and 4 (PNG and BMP), the start cell outlined, for the character
# asked for; a picture smaller than a cell leaves the rest black. A level that
# does not load gives status 1 and its message; a map whose picture would be
# too large is refused with the scale that fits; bad options give status 2.
# Arguments: tirva binary, source dir, build dir.
set -uo pipefail
tirva=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$(dirname "${BASH_SOURCE[0]}")/lib/report.bash" counting
command -v convert >/dev/null || { echo "SKIP: imagemagick is not installed"; exit 0; }

game="$work/game"
mkdir -p "$game/images"
declare -A colour=([a]=D02020 [b]=20B020 [c]=2020D0 [d]=E0E020 [y]=C0C0C0)
for s in a b c d; do
  convert -size 128x96 "xc:#${colour[$s]}" -type TrueColor "BMP3:$game/images/$s.bmp"
done
# A picture smaller than a cell: the rest of its cell stays black.
convert -size 64x48 "xc:#${colour[y]}" -type TrueColor "BMP3:$game/images/small.bmp"

# The hero's map differs from the friend's in its last row; "x" is no cell kind
# and stays black. The cell kind "a" has a second picture that is never shown.
cat >"$game/images/level.txt" <<'LEVEL'
клетка
символ a
картинка .\images\a.bmp
картинка .\images\b.bmp
-клетка
клетка
символ b
картинка .\images\b.bmp
-клетка
клетка
символ c
картинка .\images\c.bmp
-клетка
клетка
символ d
картинка .\images\d.bmp
-клетка
клетка
символ y
картинка .\images\small.bmp
-клетка
тирва
карта
abcd
dcba
axyb
-карта
-тирва
подруга
карта
abcd
dcba
bbbb
-карта
-подруга
начало 2 1
LEVEL

# pixels FILE X,Y...: the colours at the points.
pixels() {
  local file=$1 format="" point
  shift
  for point in "$@"; do format+="%[hex:p{$point}] "; done
  convert "$file" -format "$format" info: 2>/dev/null | sed 's/\([0-9A-F]\{6\}\)[0-9A-F]*/\1/g'
}

# expect_map FILE SCALE ROWS...: each cell's centre has its symbol's colour
# (x black), the start cell (2, 1) has the outline on its edges and its own
# colour inside, and the picture is the grid's size divided by the scale.
expect_map() {
  local file=$1 scale=$2
  shift 2
  local rows=("$@") r c want="" points="" sym
  local cw=$((128 / scale)) ch=$((96 / scale))
  for r in "${!rows[@]}"; do
    for ((c = 0; c < ${#rows[r]}; c++)); do
      sym=${rows[r]:c:1}
      points+="$((c * cw + cw / 2)),$((r * ch + ch / 2)) "
      # x is no kind; y's picture covers only its cell's top-left quarter.
      if [ "$sym" = x ] || [ "$sym" = y ]; then want+="000000 "; else want+="${colour[$sym]} "; fi
    done
  done
  local got
  got=$(pixels "$file" $points)
  [ "$got" = "$want" ] || fail "$file: cell centres are '$got', wanted '$want'"
  local size
  size=$(identify -format '%wx%h' "$file" 2>/dev/null)
  [ "$size" = "$((4 * 128 / scale))x$((${#rows[@]} * 96 / scale))" ] || fail "$file: size $size"
  # The start cell (2, 1): its corner and edge midpoints outlined.
  local l=$((2 * cw)) t=$((1 * ch))
  got=$(pixels "$file" "$l,$t" "$((l + cw - 1)),$((t + ch - 1))" "$((l + cw / 2)),$t" "$l,$((t + ch / 2))")
  [ "$got" = "FF0000 FF0000 FF0000 FF0000 " ] || fail "$file: the start cell is not outlined: '$got'"
}

cd "$work"
"$tirva" --map hero1.png --data game 2>"$work/err" || fail "--map hero1.png failed: $(cat "$work/err")"
expect_map hero1.png 1 abcd dcba axyb
# The small picture (cell 2, 2) at its cell's corner, black beside and below.
got=$(pixels hero1.png 258,194 330,194 258,250)
[ "$got" = "${colour[y]} 000000 000000 " ] || fail "the small picture's cell is '$got'"
"$tirva" --map hero4.bmp --scale 4 --data game 2>"$work/err" || fail "--map --scale 4 failed: $(cat "$work/err")"
expect_map hero4.bmp 4 abcd dcba axyb
"$tirva" --map friend4.png --scale 4 --character friend --data game 2>"$work/err" ||
  fail "--map --character friend failed: $(cat "$work/err")"
expect_map friend4.png 4 abcd dcba bbbb
# A scale that does not divide the cell still tiles the grid without gaps.
"$tirva" --map hero3.png --scale 3 --data game || fail "--scale 3 failed"
size=$(identify -format '%wx%h' hero3.png)
[ "$size" = "170x96" ] || fail "--scale 3 gives $size, not 170x96"

# A start off the map outlines nothing and says so, but the map is written.
mkdir -p offmap/images
cp game/images/a.bmp offmap/images/
printf 'клетка\nсимвол a\nкартинка .\\images\\a.bmp\n-клетка\nкарта\naa\n-карта\nначало 5 0\n' \
  >offmap/images/level.txt
"$tirva" --map offmap.png --data offmap 2>"$work/err" || fail "a start off the map fails: $(cat "$work/err")"
grep -q "outside the map" "$work/err" || fail "a start off the map is not mentioned: $(cat "$work/err")"
got=$(pixels offmap.png 0,0 255,95)
[ "$got" = "${colour[a]} ${colour[a]} " ] || fail "with the start off the map the corners are '$got'"

# --- a level that does not load ----------------------------------------------
mkdir -p broken/images
printf 'клетка\nсимвол a\n' >broken/images/level.txt
"$tirva" --map broken.png --data broken >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "a broken level gives status $status, not 1"
[ -e broken.png ] && fail "a broken level still wrote a picture"
grep -q "images/level.txt:1: error:" "$work/err" || fail "the broken level's line is not named: $(cat "$work/err")"
mkdir -p empty
"$tirva" --map none.png --data empty 2>"$work/err"
[ $? -eq 1 ] || fail "a folder without a level does not give status 1"
[ -s "$work/err" ] || fail "a folder without a level says nothing"

# --- too large: 4000 x 4000 cells -----------------------------------------
mkdir -p huge/images
cp game/images/a.bmp huge/images/
{
  printf 'клетка\nсимвол a\nкартинка .\\images\\a.bmp\n-клетка\nкарта\n'
  row=$(head -c 4000 /dev/zero | tr '\0' a)
  for _ in $(seq 4000); do printf '%s\n' "$row"; done
  printf -- '-карта\nначало 0 0\n'
} >huge/images/level.txt
for scale in 1 32 38; do
  "$tirva" --map huge.png --scale $scale --data huge 2>"$work/err"
  status=$?
  [ "$status" -eq 1 ] || fail "4000x4000 at --scale $scale gives status $status, not 1"
  grep -q -- "--scale 39 fits" "$work/err" || fail "4000x4000 at --scale $scale: $(cat "$work/err")"
done
[ -e huge.png ] && fail "the refused map was written anyway"
# 1000 columns fit from scale 8 on (16000 pixels wide).
{
  printf 'клетка\nсимвол a\nкартинка .\\images\\a.bmp\n-клетка\nкарта\n'
  head -c 1000 /dev/zero | tr '\0' a
  printf '\n-карта\nначало 999 0\n'
} >huge/images/level.txt
"$tirva" --map wide.png --scale 7 --data huge 2>"$work/err"
grep -q -- "--scale 8 fits" "$work/err" || fail "1000x1 at --scale 7: $(cat "$work/err")"
"$tirva" --map wide.png --scale 8 --data huge 2>"$work/err" || fail "1000x1 at --scale 8: $(cat "$work/err")"
[ "$(identify -format '%wx%h' wide.png)" = "16000x12" ] || fail "1000x1 at --scale 8 is $(identify -format '%wx%h' wide.png)"

# --- usage errors ------------------------------------------------------------
for args in "--map" "--map x.png --scale 0" "--map x.png --scale 129" "--map x.png --scale -1" \
    "--map x.png --character wizard" "--character friend" "--scale 2" "--map x.png --check" \
    "--map x.png --headless" "--map x.png --start hero" "--map x.png --watch"; do
  # shellcheck disable=SC2086
  "$tirva" $args --data game >/dev/null 2>"$work/err"
  status=$?
  [ "$status" -eq 2 ] || fail "'$args' gives status $status, not 2"
done
"$tirva" --map no/such/folder/x.png --data game 2>"$work/err"
[ $? -eq 1 ] || fail "an unwritable picture does not give status 1"
grep -q "cannot write" "$work/err" || fail "an unwritable picture: $(cat "$work/err")"

finish "--map draws every cell at its place at scale 1, 3 and 4 with the start outlined, for either character; refuses what cannot load or is too large"
