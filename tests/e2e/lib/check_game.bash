# Shared by the end-to-end tests of --check: a scratch folder, failure
# counting (report.bash), small game folders and the comparison of the
# checker's output.
# Sourced, not run (the e2e runner takes only tests/e2e/*.sh). Needs $tirva.

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck source=report.bash
source "$(dirname "${BASH_SOURCE[0]}")/report.bash" counting

# The pictures every game has: the screens, the sprites, the toolbar and a
# grass picture, made once and copied into each game.
mkdir -p "$work/base/images"
convert -size 200x100 xc:gray -type TrueColor "BMP3:$work/base/images/toolbar.bmp"
convert -size 128x96 xc:green -type TrueColor "BMP3:$work/base/images/grass.bmp"
convert -size 640x480 xc:navy -type TrueColor "BMP3:$work/base/images/poster.bmp"
cp "$work/base/images/poster.bmp" "$work/base/images/choice.bmp"
convert -size 320x240 xc:navy -type TrueColor "BMP3:$work/base/images/end.bmp"
convert -size 64x64 xc:red -type TrueColor "BMP3:$work/base/images/tirva.bmp"
for sprite in tirva_f1 tirva_f2 tirva_l1 tirva_l2 tirva_b1 tirva_b2 tirva1 podruga podruga_f1 \
  podruga_f2 podruga_l1 podruga_l2 podruga_b1 podruga_b2 podruga_red podruga1; do
  cp "$work/base/images/tirva.bmp" "$work/base/images/$sprite.bmp"
done

# make_game NAME: a game folder whose level is standard input, written in
# UTF-8 here and stored as CP1251 with CR LF, with the pictures above.
make_game() {
  cp -r "$work/base" "$work/$1"
  write_level "$work/$1/images/level.txt"
}

# expect_check NAME STATUS [VAR=VALUE...]: runs the check on game NAME (from
# the work folder, with --data NAME) without a display, in English unless
# the variables given say otherwise, and compares its output with the
# expected lines in "$work/NAME.expected".
expect_check() {
  local name=$1 want=$2
  shift 2
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u LANG -u LC_MESSAGES LC_ALL=C.UTF-8 "$@" \
    "$tirva" --check --data "$name") \
    >"$work/$name.out" 2>"$work/$name.err"
  local status=$?
  [ "$status" -eq "$want" ] || fail "$name: exit status $status, wanted $want"
  [ -s "$work/$name.err" ] && fail "$name: wrote to standard error: $(cat "$work/$name.err")"
  if ! diff -u "$work/$name.expected" "$work/$name.out" >"$work/$name.diff"; then
    fail "$name: the output differs from what was expected:"
    cat "$work/$name.diff"
  fi
}
