# Helpers for the demo's playthrough tests (tests/e2e/demo_*.sh): build a
# headless driver script step by step, note what the state must hold at
# chosen moments, run the script once through the real binary and compare.
#
#   pt_init TIRVA GAME_DIR   start a new script
#   cmd LINE                 one driver command (key, tick, ...)
#   walk DIR [N]             N steps onto open cells: a key and a walk's 10 ticks each
#   settle                   ticks enough for any of the demo's scripts to end
#   check NAME TEXT...       the state here must contain every TEXT
#   pt_run                   run it; report each failed check; status 1 if any

pt_fail=0

pt_init() {
  pt_tirva=$1
  pt_game=$2
  pt_work=$(mktemp -d)
  trap 'rm -rf "$pt_work"' EXIT
  : > "$pt_work/script"
  pt_names=()
  pt_texts=()
}

cmd() { printf '%s\n' "$*" >> "$pt_work/script"; }

walk() {
  local dir=$1 n=${2:-1} i
  for ((i = 0; i < n; i++)); do
    cmd "key $dir"
    cmd "tick 10"
  done
}

settle() { cmd "tick 400"; }

check() {
  local name=$1
  shift
  cmd "state"
  pt_names+=("$name")
  pt_texts+=("$(printf '%s\x1f' "$@")")
}

# A map row as it appears in the state's "map" array.
row() { printf '"%s"' "$1"; }

pt_run() {
  if ! "$pt_tirva" --headless --data "$pt_game" --script "$pt_work/script" \
      > "$pt_work/out" 2> "$pt_work/err"; then
    echo "FAIL: the driver stopped: $(cat "$pt_work/err")" >&2
    return 1
  fi
  local lines=() i text
  mapfile -t lines < "$pt_work/out"
  if [ "${#lines[@]}" -ne "${#pt_names[@]}" ]; then
    echo "FAIL: ${#pt_names[@]} state lines expected, ${#lines[@]} printed" >&2
    return 1
  fi
  for i in "${!pt_names[@]}"; do
    local -a texts=()
    IFS=$'\x1f' read -r -a texts <<< "${pt_texts[i]}"
    for text in "${texts[@]}"; do
      if [[ "${lines[i]}" != *"$text"* ]]; then
        echo "FAIL: ${pt_names[i]}: the state lacks $text" >&2
        echo "      state: ${lines[i]}" >&2
        pt_fail=1
      fi
    done
  done
  return $pt_fail
}

# Checks shared by both characters: the game folder is complete, and the
# level in the repository and the game folder's are the one its UTF-8
# source gives.
pt_check_game() {
  local src=$1 build=$2 f
  cmp -s "$src/demo/level.txt" "$build/demo/level.from_utf8.txt" || {
    echo "FAIL: demo/level.txt differs from what demo/level.utf8.txt gives;" \
         "run: mkart level demo/level.utf8.txt demo/level.txt" >&2
    return 1
  }
  # The game folder ships the same level as UTF-8 with a byte-order mark.
  cmp -s <(printf '\xEF\xBB\xBF'; iconv -f CP1251 -t UTF-8 "$src/demo/level.txt") "$pt_game/images/level.txt" || {
    echo "FAIL: the game folder's level.txt is not demo/level.txt in UTF-8 with a byte-order mark" >&2
    return 1
  }
  for f in tirva tirva_f1 tirva_f2 tirva_l1 tirva_l2 tirva_b1 tirva_b2 tirva1 \
           podruga podruga_f1 podruga_f2 podruga_l1 podruga_l2 podruga_b1 podruga_b2 \
           podruga_red podruga1 poster choice end toolbar; do
    [ -s "$pt_game/images/$f.bmp" ] || { echo "FAIL: images/$f.bmp is missing" >&2; return 1; }
  done
}

# The loaded definitions: every picture loaded, every item action captioned.
pt_check_dump() {
  local out
  out=$(printf 'key ENTER\nkey ENTER\ndump\n' | "$pt_tirva" --headless --data "$pt_game" --script -) || {
    echo "FAIL: dump run failed" >&2
    return 1
  }
  local bad
  for bad in '"picture":false' '"toolbar":false' '"action":{"caption":""' '"frames":0'; do
    if [[ "$out" == *"$bad"* ]]; then
      echo "FAIL: the loaded level has $bad" >&2
      return 1
    fi
  done
  for want in "$@"; do
    [[ "$out" == *"$want"* ]] || { echo "FAIL: the loaded level lacks $want" >&2; return 1; }
  done
}
