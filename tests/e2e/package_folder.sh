#!/usr/bin/env bash
# The Linux folder download (scripts/package-linux-folder.sh) and how the
# game finds its game without --data: the tar.gz is named with the version
# and unpacks to one folder whose README.txt names every library the game
# asks for, with LICENSE and the notices of the libraries it links;
# unpacked anywhere, the game there plays the demo beside it when started
# from a folder without a game. A game in the current folder and
# --data still come first, the checker never falls back to the demo, and a
# game folder holding the program (images/ beside it) is found too.
# Arguments: the tirva binary, the source and the build folder.
set -euo pipefail
tirva=$1 src=$2 build=$3

source "$(dirname "${BASH_SOURCE[0]}")/lib/report.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

version=$(cat "$build/version.txt")
name=tirva-$version-linux-x86_64
bash "$src/scripts/package-linux-folder.sh" "$build" "$work/dist" > "$work/log" 2>&1 ||
  { cat "$work/log" >&2; fail "package-linux-folder.sh failed"; }
[ -f "$work/dist/$name.tar.gz" ] || fail "no $name.tar.gz: $(ls "$work/dist")"
mkdir "$work/unpacked"
tar -C "$work/unpacked" -xzf "$work/dist/$name.tar.gz"
[ "$(ls "$work/unpacked")" = "$name" ] || fail "the archive does not hold one folder $name: $(ls "$work/unpacked")"
folder=$work/unpacked/$name
for f in tirva demo/images/level.txt demo/images/poster.bmp README.txt tirva.6 tirva.png; do
  [ -s "$folder/$f" ] || fail "the folder lacks $f"
done
[ -x "$folder/tirva" ] || fail "the folder's tirva is not executable"
diff -r "$build/game" "$folder/demo" > /dev/null || fail "the folder's demo differs from the build's"

# The licence, and a notice for each library of others the game links.
cmp -s "$src/LICENSE" "$folder/LICENSE" || fail "the folder's LICENSE is not the source's"
notices=$folder/THIRD-PARTY-NOTICES.txt
[ -s "$notices" ] || fail "the folder lacks THIRD-PARTY-NOTICES.txt"
needed=" $(objdump -p "$folder/tirva" | awk '$1 == "NEEDED" { printf "%s ", $2 }')"
while IFS='|' read -r soname notice; do
  [[ $needed == *" $soname "* ]] || fail "the game no longer links $soname: is its notice still needed?"
  grep -qF "$notice" "$notices" || fail "THIRD-PARTY-NOTICES.txt lacks '$notice' ($soname)"
done <<'LIBS'
libSDL2-2.0.so.0|Copyright (C) 1997-2023 Sam Lantinga
libSDL2_ttf-2.0.so.0|SDL2_ttf, https://github.com/libsdl-org/SDL_ttf
libz.so.1|Copyright (C) 1995-2022 Jean-loup Gailly and Mark Adler
LIBS
grep -qF "freely, subject to the following restrictions:" "$notices" || fail "THIRD-PARTY-NOTICES.txt lacks the zlib licence's text"

readme=$folder/README.txt
grep -qF "tirva $version" "$readme" || fail "README.txt does not name version $version"
while read -r lib; do
  grep -qF "  $lib" "$readme" || fail "README.txt does not name $lib, which the game asks for"
done < <(objdump -p "$folder/tirva" | awk '$1 == "NEEDED" { print $2 }')
for package in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libfontconfig1 fonts-dejavu-core; do
  grep -qF "$package" "$readme" || fail "README.txt does not name the package $package"
done

# The hero's start: (10, 7) in the demo, (9, 7) in a copy of it.
start='key ENTER
key ENTER
state'
run() {  # FOLDER PROGRAM ARGS...: the state after the choice, from FOLDER
  local here=$1
  shift
  (cd "$here" && printf '%s\n' "$start" | "$@" --headless)
}
mkdir -p "$work/empty"
out=$(run "$work/empty" "$folder/tirva") || fail "the unpacked game without --data did not start"
[[ $out == *'"state":"STATE_IDLE"'*'"x":10,"y":7'*'"inventory":["спички"]'* ]] ||
  fail "the unpacked game without --data: $out"

cp -R "$build/game" "$work/mine"
# The demo's level is UTF-8, as every release ships it.
LC_ALL=C sed -i 's/начало 10 7/начало 9 7/' "$work/mine/images/level.txt"
out=$(run "$work/mine" "$folder/tirva") || fail "the game in the current folder did not start"
[[ $out == *'"x":9,"y":7'* ]] || fail "the current folder's game did not come first: $out"
out=$(run "$work/empty" "$folder/tirva" --data "$work/mine") || fail "--data did not start"
[[ $out == *'"x":9,"y":7'* ]] || fail "--data did not come first: $out"

# The checker looks where it is told only: here there is no level.
if (cd "$work/empty" && "$folder/tirva" --check > "$work/check" 2>&1); then
  fail "--check in a folder without a game passed: $(cat "$work/check")"
fi
grep -q 'images/level.txt: error' "$work/check" || fail "--check did not report the missing level: $(cat "$work/check")"

# A game folder that holds the program itself, as the Windows zip lays it out.
mkdir -p "$work/beside"
cp "$folder/tirva" "$work/beside/tirva"
cp -R "$work/mine/images" "$work/beside/images"
out=$(run "$work/empty" "$work/beside/tirva") || fail "the game beside its images/ did not start"
[[ $out == *'"x":9,"y":7'* ]] || fail "the game beside its images/ did not play them: $out"
# A demo folder holding a link (to anything) or a name with a control
# character is not packed: the folder carries the demo's own files only.
for odd in link name; do
  fake=$work/fake-$odd
  mkdir -p "$fake/man" "$fake/icons/256x256/apps"
  cp "$build/tirva" "$build/version.txt" "$fake/"
  cp "$build/man/tirva.6" "$fake/man/"
  cp "$build/icons/256x256/apps/tirva.png" "$fake/icons/256x256/apps/"
  cp -R "$build/game" "$fake/game"
  case $odd in
    link) ln -s /etc/passwd "$fake/game/images/passwd" ;;
    name) : > "$fake/game/images/"$'Icon\r' ;;
  esac
  if bash "$src/scripts/package-linux-folder.sh" "$fake" "$work/fake-dist" > "$work/log" 2>&1; then
    fail "a demo with a $odd in it was packed"
  fi
  grep -q 'holds what is not a plain file or folder of its own' "$work/log" || fail "the $odd: $(cat "$work/log")"
  [ ! -e "$work/fake-dist" ] || fail "the refused folder wrote $(ls "$work/fake-dist")"
done

echo "the Linux folder $name.tar.gz checks out"
