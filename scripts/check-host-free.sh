#!/usr/bin/env bash
# Checks that the game logic stays free of the host: outside src/platform/
# and src/app/main*.cpp no file may include SDL, SDL_ttf, SDL_image,
# fontconfig, X11, Windows or POSIX headers. Lists the offending lines.
# Usage: check-host-free.sh [source dir]
set -euo pipefail

root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"

# The header names are matched at the start of what an #include names, with
# or without a folder in front for SDL ("SDL.h", "SDL2/SDL.h", "SDL_ttf.h").
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL|SDL2/|fontconfig/|X11/|windows\.h|unistd\.h|sys/|dirent\.h|fcntl\.h|pthread\.h|dlfcn\.h|termios\.h|pwd\.h|libgen\.h|glob\.h|fnmatch\.h|poll\.h)'

offenders=$(find src -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.inc' \) \
    -not -path 'src/platform/*' -not -path 'src/app/main*.cpp' -print0 |
  sort -z | xargs -0 -r grep -nEH "$pattern" || true)

if [ -n "$offenders" ]; then
  echo "check-host-free: host headers included outside src/platform/ and src/app/main*.cpp:" >&2
  echo "$offenders" >&2
  exit 1
fi
echo "check-host-free: the game logic includes no host headers"
