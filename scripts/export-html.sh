#!/usr/bin/env bash
# Writes a game as one .html file that plays from disk in a browser, with
# no server and no network: the player page, its scripts, the module and the
# game's own files all inside it (the studio's Export .html makes the same
# bytes).
#   scripts/export-html.sh [--name NAME] GAMEDIR OUT.html
# NAME, the page's title, defaults to the game folder's name. Builds the
# site (scripts/build-web.sh) if it is not built yet. Refuses, with exit
# status 1: a folder with no images/level.txt, a level that does not load
# (the checker's lines on stderr), and an output inside the game folder.
# TIRVA_NATIVE_BUILD=DIR: the native build whose tirva checks the level
# (default build/).
set -euo pipefail

usage() {
  echo "usage: scripts/export-html.sh [--name NAME] GAMEDIR OUT.html" >&2
  exit 2
}
name=
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --name) [ $# -ge 2 ] || usage; name=$2; shift 2 ;;
    --name=*) name=${1#--name=}; shift ;;
    -h|--help) echo "usage: scripts/export-html.sh [--name NAME] GAMEDIR OUT.html"; exit 0 ;;
    --) shift; args+=("$@"); break ;;
    -*) usage ;;
    *) args+=("$1"); shift ;;
  esac
done
[ ${#args[@]} -eq 2 ] || usage
game=${args[0]} out=${args[1]}

# Paths as given are relative to where the script was started.
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
native=${TIRVA_NATIVE_BUILD:-$src/build}
case "$native" in /*) ;; *) native=$PWD/$native ;; esac

site=$src/build-web/site
tool=$src/build-web/tools/export-html.mjs
if [ ! -f "$tool" ] || [ ! -f "$site/file-page.js" ] || [ ! -f "$site/tirva.wasm" ]; then
  echo "export-html: building the site first (scripts/build-web.sh)" >&2
  TIRVA_NATIVE_BUILD=$native "$src/scripts/build-web.sh" >&2
fi
if [ ! -x "$native/tirva" ]; then
  echo "export-html: building tirva in $native, which checks the level" >&2
  cmake --build "$native" --target tirva -j"$(nproc 2>/dev/null || echo 2)" >&2
fi
exec node "$tool" "$site" "$native/tirva" "$game" "$out" "$name"
