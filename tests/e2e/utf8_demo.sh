#!/usr/bin/env bash
# The bundled demo with its level file turned into UTF-8 plays exactly as the
# CP1251 original: the same long headless walk, for each character, gives the
# same state after every key, the same definitions, the same last frame, and
# the level check finds the same (nothing to report about the code page).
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

cp -R "$demo" "$work/cp1251"
cp -R "$demo" "$work/utf8"
if ! iconv -f CP1251 -t UTF-8 "$demo/images/level.txt" >"$work/utf8/images/level.txt"; then
  echo "FAIL: the demo's level is not CP1251 text"
  exit 1
fi
cmp -s "$work/cp1251/images/level.txt" "$work/utf8/images/level.txt" &&
  fail "the UTF-8 copy is byte for byte the original: the level holds no Russian text"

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
  for side in cp1251 utf8; do
    sed "s/SIDE/$side/" "$work/$character.script" >"$work/$character-$side.script"
    "$tirva" --headless --data "$work/$side" --script "$work/$character-$side.script" \
      >"$work/$character-$side.out" 2>"$work/$character-$side.err"
    status=$?
    [ "$status" -eq 0 ] || fail "$character, $side: exit status $status: $(cat "$work/$character-$side.err")"
  done
  if ! cmp -s "$work/$character-cp1251.out" "$work/$character-utf8.out"; then
    fail "$character: the UTF-8 level plays differently; first difference:"
    diff "$work/$character-cp1251.out" "$work/$character-utf8.out" | head -n 4
  fi
  cmp -s "$work/$character-cp1251.png" "$work/$character-utf8.png" ||
    fail "$character: the last frames differ"
  # The comparison means something only if the walk met the level's Russian
  # text and its scripts.
  # (Cyrillic letters in UTF-8 start with the byte D0 or D1.)
  LC_ALL=C grep -q $'"speech":"[^"]*[\xD0\xD1]' "$work/$character-cp1251.out" ||
    fail "$character: the walk never heard a Russian word; the comparison proves little"
  states=$(grep -c '"tick"' "$work/$character-cp1251.out")
  [ "$states" -eq 402 ] || fail "$character: $states states written, wanted 402"
done

(cd "$work" && "$tirva" --check --data cp1251) >"$work/check-cp1251.out"
status_cp1251=$?
(cd "$work" && "$tirva" --check --data utf8) >"$work/check-utf8.out"
status_utf8=$?
[ "$status_cp1251" -eq "$status_utf8" ] || fail "--check: status $status_cp1251 for CP1251, $status_utf8 for UTF-8"
if ! diff <(sed 's/^cp1251//' "$work/check-cp1251.out") <(sed 's/^utf8//' "$work/check-utf8.out") >/dev/null; then
  fail "--check reports differently on the UTF-8 copy:"
  diff <(sed 's/^cp1251//' "$work/check-cp1251.out") <(sed 's/^utf8//' "$work/check-utf8.out")
fi

finish "the demo in UTF-8 plays exactly as in CP1251 for both characters"
