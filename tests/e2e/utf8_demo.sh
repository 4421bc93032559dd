#!/usr/bin/env bash
# The bundled demo, whose level ships as UTF-8 with a byte-order mark, plays
# exactly as the same level in CP1251 and in UTF-8 without the mark: the
# same long headless walk, for each character, gives the same state after
# every key, the same definitions, the same last frame, and the level check
# finds the same (nothing to report about the code page).
# Arguments: tirva binary, source dir, build dir.
set -uo pipefail

tirva="$1"
demo="$3/game"

if [ ! -f "$demo/images/level.txt" ]; then
  echo "SKIP: the demo game is not built ($demo/images/level.txt is missing; build the target demo_game)"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/lib/report.bash" counting

[ "$(head -c 3 "$demo/images/level.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
  fail "the demo's level does not start with a UTF-8 byte-order mark"
cp -R "$demo" "$work/utf8bom"
cp -R "$demo" "$work/cp1251"
cp -R "$demo" "$work/utf8"
tail -c +4 "$demo/images/level.txt" >"$work/utf8/images/level.txt"
if ! iconv -f UTF-8 -t CP1251 "$work/utf8/images/level.txt" >"$work/cp1251/images/level.txt"; then
  echo "FAIL: the demo's level is not UTF-8 text that CP1251 can hold"
  exit 1
fi
cmp -s "$work/cp1251/images/level.txt" "$work/utf8/images/level.txt" &&
  fail "the CP1251 copy is byte for byte the UTF-8 one: the level holds no Russian text"

# A fixed walk of keys that goes everywhere it can: arrows, item selection
# and use, each followed by enough ticks for a step, and the state after it.
make_script() {
  local character=$1 seed=12345 i key
  local keys=(LEFT RIGHT UP DOWN LEFT RIGHT UP DOWN ENTER LBRACKET RBRACKET)
  echo "key ENTER"
  [ "$character" = friend ] && echo "key RIGHT"
  echo "key ENTER"
  echo "state"
  echo "dump"
  for ((i = 0; i < 400; i++)); do
    seed=$(((seed * 1103515245 + 12345) % 2147483648))
    key=${keys[$(((seed / 65536) % ${#keys[@]}))]}
    echo "key $key"
    echo "tick 12"
    echo "state"
  done
  echo "tick 400"
  echo "state"
  echo "shot $work/$character-SIDE.png"
}

for character in hero friend; do
  make_script "$character" >"$work/$character.script"
  for side in cp1251 utf8 utf8bom; do
    sed "s/SIDE/$side/" "$work/$character.script" >"$work/$character-$side.script"
    "$tirva" --headless --data "$work/$side" --script "$work/$character-$side.script" \
      >"$work/$character-$side.out" 2>"$work/$character-$side.err"
    status=$?
    [ "$status" -eq 0 ] || fail "$character, $side: exit status $status: $(cat "$work/$character-$side.err")"
  done
  for side in utf8 utf8bom; do
    if ! cmp -s "$work/$character-cp1251.out" "$work/$character-$side.out"; then
      fail "$character: the level in $side plays differently from CP1251; first difference:"
      diff "$work/$character-cp1251.out" "$work/$character-$side.out" | head -n 4
    fi
    cmp -s "$work/$character-cp1251.png" "$work/$character-$side.png" ||
      fail "$character: the last frames of CP1251 and $side differ"
  done
  # The comparison means something only if the walk met the level's Russian
  # text and its scripts.
  # (Cyrillic letters in UTF-8 start with the byte D0 or D1.)
  LC_ALL=C grep -q $'"speech":"[^"]*[\xD0\xD1]' "$work/$character-cp1251.out" ||
    fail "$character: the walk never heard a Russian word; the comparison proves little"
  states=$(grep -c '"tick"' "$work/$character-cp1251.out")
  [ "$states" -eq 402 ] || fail "$character: $states states written, wanted 402"
done

for side in cp1251 utf8 utf8bom; do
  (cd "$work" && "$tirva" --check --data $side) >"$work/check-$side.out"
  echo "status $?" >>"$work/check-$side.out"
  sed -i "s/^$side//" "$work/check-$side.out"
done
for side in utf8 utf8bom; do
  if ! cmp -s "$work/check-cp1251.out" "$work/check-$side.out"; then
    fail "--check reports differently on the $side copy than on CP1251:"
    diff "$work/check-cp1251.out" "$work/check-$side.out"
  fi
done
grep -q -x "status 0" "$work/check-utf8bom.out" || fail "--check of the demo: $(cat "$work/check-utf8bom.out")"

finish "the demo as shipped (UTF-8 with a byte-order mark) plays exactly as in CP1251 and in UTF-8 without the mark, for both characters"
