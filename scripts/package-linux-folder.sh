#!/usr/bin/env bash
# Makes the Linux download from a build folder: tirva-VERSION-linux-x86_64.tar.gz
# in OUT_DIR, one folder that runs where it is unpacked (the game, the demo
# beside it in demo/, the manual page, the icon, LICENSE, the third-party
# notices and a README.txt that names the libraries the game takes from the
# system). It stages the folder in
# BUILD_DIR/linux-folder/ and writes nothing else.
# Usage: package-linux-folder.sh BUILD_DIR OUT_DIR
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: package-linux-folder.sh BUILD_DIR OUT_DIR" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
out=$2

for tool in strip:binutils objdump:binutils dpkg-shlibdeps:dpkg-dev dpkg-query:dpkg tar:tar gzip:gzip; do
  command -v "${tool%%:*}" >/dev/null 2>&1 || {
    echo "package-linux-folder: ${tool%%:*} is missing: install the Debian package ${tool#*:}" >&2
    exit 1
  }
done
for part in tirva game/images/level.txt man/tirva.6 icons/256x256/apps/tirva.png version.txt; do
  [ -e "$build/$part" ] || {
    echo "package-linux-folder: $build/$part is missing: build the folder first (cmake --build $build)" >&2
    exit 1
  }
done

# The demo is carried as it is: only its own regular files and folders, so
# that a link left in the build's game folder can ship nothing from outside it.
source "$(dirname "${BASH_SOURCE[0]}")/lib/game_folder.bash"
demo_is_plain package-linux-folder "$build/game" || exit 1

version=$(cat "$build/version.txt")
name=tirva-$version-linux-x86_64
stage=$build/linux-folder
folder=$stage/$name
rm -rf "$stage"
mkdir -p "$folder"

cp "$build/tirva" "$folder/tirva"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$folder/tirva"
cp -R "$build/game" "$folder/demo"
cp "$build/man/tirva.6" "$folder/tirva.6"
cp "$build/icons/256x256/apps/tirva.png" "$folder/tirva.png"
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cp "$src/LICENSE" "$folder/LICENSE"
"$src/scripts/notices.sh" linux > "$folder/THIRD-PARTY-NOTICES.txt"

# The system libraries, as dpkg-shlibdeps finds them (it wants a debian/
# folder to work in), and each shared library file the game loads.
mkdir -p "$stage/shlibs/debian"
: > "$stage/shlibs/debian/control"
depends=$(cd "$stage/shlibs" && dpkg-shlibdeps -O -e "$folder/tirva" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "package-linux-folder: dpkg-shlibdeps found no libraries for the game" >&2; exit 1; }
libraries=$(objdump -p "$folder/tirva" | awk '$1 == "NEEDED" { print "  " $2 }')
packages=$(printf '%s' "$depends" | sed 's/ ([^)]*)//g; s/,//g')
title="tirva $version for Linux (x86-64)"

{
  cat <<TEXT
$title
$(printf '%s' "$title" | tr -c '\n' '=')

A small adventure game: you pick the hero or the friend, walk the map with
the arrow keys, collect items and use them until the story ends.

Playing
-------
Unpack the folder anywhere and start the game in it:

  ./tirva                        the bundled demo (demo/ beside the program), full screen
  ./tirva --window 1024x768      the same in a window
  ./tirva --data MYGAME          your own game: a folder holding images/level.txt

Started in a folder that holds images/level.txt, ./tirva plays that game.
Keys: arrows walk, [ and ] choose an item, Enter uses it, Escape quits.
The manual page: man ./tirva.6

What it needs from the system
-----------------------------
The game was built on Debian 12. It loads these shared libraries:

$libraries

On Debian and Ubuntu they come from these packages (with the least version):

  $(printf '%s' "$depends" | sed 's/, /\n  /g')

and it draws its text with the DejaVu Sans font, found through fontconfig
(package fonts-dejavu-core). On Debian or Ubuntu:

  sudo apt-get install $packages fonts-dejavu-core

Without the font the game runs but shows no text.

Files
-----
  tirva       the game
  demo/       the bundled demo game ("The lighthouse on the lake")
  tirva.6     the manual page
  tirva.png   the program's icon, for a launcher of your own
  LICENSE     tirva's licence (MIT)
  THIRD-PARTY-NOTICES.txt   the licences of the libraries it links
TEXT
} > "$folder/README.txt"

mkdir -p "$out"
tar -C "$stage" --owner=0 --group=0 --numeric-owner --sort=name -czf "$out/$name.tar.gz" "$name"
echo "package-linux-folder: wrote $out/$name.tar.gz"
