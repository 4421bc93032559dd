#!/usr/bin/env bash
# PNG files as the game writes them, read by another decoder (imagemagick):
# the demo in play at 1024 x 768, the poster and the choice screen, and the
# demo's whole --map hold exactly the pixels of the same pictures written as
# BMP, and the play shot is under 470 KB (its pixels are 2.36 MB).
# Arguments: tirva binary, source dir, build dir.
set -euo pipefail
tirva=$1 build=$3

source "$(dirname "${BASH_SOURCE[0]}")/lib/report.bash"
command -v convert >/dev/null || fail "imagemagick is missing (scripts/install-deps.sh installs it)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same pixels: both files decoded to raw RGB by imagemagick.
same_pixels() {  # PNG BMP
  [ "$(identify -format '%m %wx%h' "$1")" = "PNG $(identify -format '%wx%h' "$2")" ] ||
    fail "$1 is $(identify -format '%m %wx%h' "$1"), $2 $(identify -format '%m %wx%h' "$2")"
  convert "$1" -depth 8 rgb:"$work/png.rgb"
  convert "$2" -depth 8 rgb:"$work/bmp.rgb"
  cmp -s "$work/png.rgb" "$work/bmp.rgb" || fail "$(basename "$1") does not hold the pixels of $(basename "$2")"
}

"$tirva" --headless --data "$build/game" --script - <<SCRIPT || fail "the headless shots failed"
size 640 480
tick 3
shot $work/poster.png
shot $work/poster.bmp
key ENTER
key RIGHT
tick 2
shot $work/choice.png
shot $work/choice.bmp
size 1024 768
key ENTER
key UP
tick 10
key LEFT
tick 10
shot $work/play.png
shot $work/play.bmp
SCRIPT
for shot in poster choice play; do
  same_pixels "$work/$shot.png" "$work/$shot.bmp"
done
size=$(stat -c %s "$work/play.png")
[ "$size" -lt $((470 * 1024)) ] || fail "the 1024 x 768 play shot is $size bytes, not under 470 KB"

(cd "$build/game" && "$tirva" --map "$work/map.png" && "$tirva" --map "$work/map.bmp") || fail "--map failed"
same_pixels "$work/map.png" "$work/map.bmp"
echo "the PNG files hold the BMP files' pixels; the play shot is $size bytes"
