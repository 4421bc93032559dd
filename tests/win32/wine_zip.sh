#!/usr/bin/env bash
# The Windows download as scripts/build-windows.sh zips it: unpacked, it is
# one folder tirva\ holding the program and its console twin tirva.com, the
# demo (its level UTF-8 with a byte-order mark), README.txt, level-guide.txt
# (plain text for Notepad, in English and Russian, naming only what the zip
# holds), LICENSE.txt (the source tree's LICENSE with
# CR LF line ends, for Notepad) and THIRD-PARTY-NOTICES.txt with the
# licences of what tirva.exe has built in; the unpacked tirva.exe runs under
# Wine, checks the unpacked demo, and writes its map as a compressed PNG
# with the native game's pixels.
# Arguments: tirva.exe, source folder, Windows build folder, native build.
set -euo pipefail
src=$2 cross=$3 native=$4

source "$src/tests/e2e/lib/report.bash"
zip=$cross/tirva-windows.zip
[ -f "$zip" ] || fail "no $zip: scripts/build-windows.sh makes it"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cmake -E tar xf "$zip")
[ "$(ls "$work")" = tirva ] || fail "the zip does not hold one folder tirva: $(ls "$work")"
folder=$work/tirva
for f in tirva.exe tirva.com images/level.txt images/poster.bmp README.txt level-guide.txt LICENSE.txt \
    THIRD-PARTY-NOTICES.txt; do
  [ -s "$folder/$f" ] || fail "the zip lacks tirva/$f"
done

# Debian's unzip and Python's zipfile read the same names as the unpacker above.
(cd "$work" && find tirva -type f | LC_ALL=C sort) >"$work/names.tar"
unzip -Z1 "$zip" | grep -v '/$' | LC_ALL=C sort >"$work/names.unzip"
python3 -c 'import sys, zipfile; print("\n".join(n for n in zipfile.ZipFile(sys.argv[1]).namelist() if not n.endswith("/")))' \
  "$zip" | LC_ALL=C sort >"$work/names.python"
cmp -s "$work/names.tar" "$work/names.unzip" || fail "unzip reads other names: $(diff "$work/names.tar" "$work/names.unzip" | head -5)"
cmp -s "$work/names.tar" "$work/names.python" || fail "Python reads other names: $(diff "$work/names.tar" "$work/names.python" | head -5)"
sed 's/$/\r/' "$src/LICENSE" | cmp -s - "$folder/LICENSE.txt" || fail "LICENSE.txt is not LICENSE with CR LF line ends"
# The level guide and the demo's level open legibly in Notepad: UTF-8 with
# a byte-order mark, CR LF.
guide=$folder/level-guide.txt
{ printf '\xEF\xBB\xBF'; sed 's/$/\r/' "$src/src/ports/win32/level-guide.txt"; } | cmp -s - "$guide" ||
  fail "level-guide.txt is not src/ports/win32/level-guide.txt with a byte-order mark and CR LF line ends"
# Plain text that fits an 80-column window, with nothing of Markdown or of
# Linux in it, in both languages.
[ "$(tr -d '\r' <"$guide" | LC_ALL=C.UTF-8 wc -L)" -le 80 ] || fail "level-guide.txt has lines over 80 columns"
for markup in '`' '```' '| ' '](' '$ ' '.md' './' '/usr' '~/' 'docs/' '**'; do
  grep -q -F -- "$markup" "$guide" && fail "level-guide.txt holds '$markup': $(grep -m1 -F -- "$markup" "$guide")"
done
for want in 'Writing levels' 'Как писать уровни' 'tirva --check --data "C:\Games\mygame"' 'images\level.txt'; do
  grep -q -F -- "$want" "$guide" || fail "level-guide.txt lacks '$want'"
done
# Every file of the game it names is in the zip.
for name in $(grep -o -E '\b[a-z0-9_]+\.bmp\b' "$guide" | sort -u); do
  [ -f "$folder/images/$name" ] || fail "level-guide.txt names $name, which the zip does not hold"
done
for name in $(grep -o -E '\b[A-Za-z0-9_-]+\.(exe|com)\b' "$guide" "$folder/README.txt" | cut -d: -f2 | sort -u); do
  [ -f "$folder/$name" ] || fail "the guide or the README names $name, which the zip does not hold"
done
[ "$(head -c 3 "$folder/images/level.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
  fail "the demo's level.txt has no UTF-8 byte-order mark"
grep -q $'\r$' "$folder/images/level.txt" || fail "the demo's level.txt has no CR LF line ends"
cmp -s "$folder/tirva.com" "$cross/tirva.com" || fail "the zip's tirva.com is not the build's"
notices=$folder/THIRD-PARTY-NOTICES.txt
grep -q $'\r$' "$notices" || fail "THIRD-PARTY-NOTICES.txt has no CR LF line ends"
# What the exe has built in, each by a line of its notice.
for notice in 'Copyright (c) 2003 by Bitstream, Inc.' 'DejaVu Sans' 'Jean-loup Gailly and Mark Adler'; do
  grep -qF "$notice" "$notices" || fail "THIRD-PARTY-NOTICES.txt lacks '$notice'"
done

(cd "$folder" && timeout 300 wine tirva.exe --check > "$work/check" 2>&1) ||
  fail "the unpacked tirva.exe --check fails on its demo: $(cat "$work/check")"

# Its PNG files are compressed by the zlib built into it and hold the pixels
# the native game writes as BMP (imagemagick decodes both).
(cd "$folder" && timeout 300 wine tirva.exe --map map.png > "$work/map.log" 2>&1) ||
  fail "the unpacked tirva.exe --map fails: $(cat "$work/map.log")"
(cd "$native/game" && "$native/tirva" --map "$work/map.bmp") || fail "the native --map fails"
convert "$folder/map.png" -depth 8 rgb:"$work/png.rgb" && convert "$work/map.bmp" -depth 8 rgb:"$work/bmp.rgb" ||
  fail "imagemagick cannot read the maps"
cmp -s "$work/png.rgb" "$work/bmp.rgb" || fail "tirva.exe's map.png does not hold the native map's pixels"
[ "$(stat -c %s "$folder/map.png")" -lt $(( $(stat -c %s "$work/map.bmp") / 5 )) ] ||
  fail "tirva.exe's map.png is $(stat -c %s "$folder/map.png") bytes: not compressed"
echo "the Windows zip carries the licence and the notices and plays its demo"
