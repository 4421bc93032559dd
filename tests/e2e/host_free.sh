#!/usr/bin/env bash
# The game logic includes no host header and calls no host function, and the
# game library references no symbol of SDL2, SDL2_ttf, SDL2_image or
# fontconfig. Arguments: tirva binary, source dir, build dir.
set -euo pipefail
bash "$2/scripts/check-host-free.sh" "$2"

lib="$3/libtirva_game.a"
[ -f "$lib" ] || { echo "host_free: $lib is missing" >&2; exit 1; }
leaks=$(nm -u "$lib" | grep -E '^[[:space:]]*U (SDL_|TTF_|IMG_|Fc)' | sort -u || true)
if [ -n "$leaks" ]; then
  echo "host_free: the game library calls host libraries:" >&2
  echo "$leaks" >&2
  exit 1
fi
echo "host_free: libtirva_game.a references no SDL, SDL_ttf, SDL_image or fontconfig symbol"
