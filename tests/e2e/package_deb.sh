#!/usr/bin/env bash
# The Debian package, checked without installing it: cpack makes it from this
# build (or TIRVA_DEB names one already made, as scripts/package.sh does).
# Its name and fields carry the game's version and every library the game
# loads, it holds the files where Debian keeps them and nothing else, its
# copyright file is machine-readable with LICENSE's licence, lintian
# finds no error, the desktop entry validates and names what the package
# installs, the manual page renders with the game's usage, and the game
# unpacked from it (dpkg -x) plays the unpacked demo to the end as each
# character and finds that demo by itself. Arguments: the tirva binary, the
# source and the build folder.
set -euo pipefail
tirva=$1 src=$2 build=$3

if [ -z "${TIRVA_DEB:-}" ] && grep -q '^TIRVA_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  echo "skipped: a sanitizer build is no release; the package is checked in the plain build"
  exit 77
fi

source "$(dirname "${BASH_SOURCE[0]}")/lib/report.bash"
for tool in cpack:cmake objdump:binutils dpkg-deb:dpkg dpkg-query:dpkg lintian:lintian \
            desktop-file-validate:desktop-file-utils man:man-db identify:imagemagick; do
  command -v "${tool%%:*}" >/dev/null 2>&1 ||
    fail "${tool%%:*} is missing: install the Debian package ${tool#*:} (scripts/install-deps.sh does)"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One version everywhere: the game, the build, the changelog, the package.
version=$("$tirva" --version | sed -n '1s/^tirva \([^ ]*\).*/\1/p')
[ -n "$version" ] || fail "tirva --version printed no version"
[ "$version" = "$(cat "$build/version.txt")" ] ||
  fail "tirva --version says $version, the build's version.txt $(cat "$build/version.txt")"
logged=$(sed -n '1s/^tirva (\([^)]*\)).*/\1/p' "$src/packaging/changelog")
[ "$logged" = "$version" ] ||
  fail "the newest entry of packaging/changelog is $logged, the project's version $version: add an entry"

if [ -n "${TIRVA_DEB:-}" ]; then
  deb=$TIRVA_DEB
else
  cpack --config "$build/CPackConfig.cmake" -B "$work/cpack" > "$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
  deb=$work/cpack/tirva_${version}_amd64.deb
fi
[ -f "$deb" ] || fail "no package named $(basename "$deb"): $(ls "$(dirname "$deb")")"
[ "$(basename "$deb")" = "tirva_${version}_amd64.deb" ] || fail "the package is named $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
for pair in Package=tirva "Version=$version" Architecture=amd64 Section=games Priority=optional; do
  [ "$(field "${pair%%=*}")" = "${pair#*=}" ] || fail "${pair%%=*} is '$(field "${pair%%=*}")', not '${pair#*=}'"
done
[ -n "$(field Maintainer)" ] || fail "the package has no maintainer"
depends=$(field Depends)
depends_on() { [[ ", $depends," == *", $1 "* || ", $depends," == *", $1,"* ]]; }
depends_on fonts-dejavu-core || fail "Depends lacks the font: $depends"

# The files, all root's, each where Debian wants it, and nothing more.
dpkg-deb -c "$deb" > "$work/contents"
owners=$(awk '{ print $2 }' "$work/contents" | sort -u)
[ "$owners" = "root/root" ] || fail "files not owned by root/root: $owners"
grep -qE '^-rwxr-xr-x .* \./usr/games/tirva$' "$work/contents" || fail "no executable ./usr/games/tirva"
for path in usr/share/games/tirva/demo/images/level.txt usr/share/applications/tirva.desktop \
            usr/share/icons/hicolor/{32x32,64x64,128x128,256x256}/apps/tirva.png \
            usr/share/man/man6/tirva.6.gz usr/share/doc/tirva/copyright usr/share/doc/tirva/changelog.gz \
            usr/share/lintian/overrides/tirva; do
  grep -q " \./$path\$" "$work/contents" || fail "the package lacks /$path"
done
stray=$(awk '{ print $6 }' "$work/contents" | grep -vE '^\./(usr/(games|share(/(games|applications|icons|man|doc|lintian))?)?/?)$' |
  grep -vE '^\./usr/(games/tirva$|share/(games/tirva/|applications/tirva\.desktop$|icons/hicolor/|man/man6/?$|man/man6/tirva\.6\.gz$|doc/tirva/|lintian/overrides/?$|lintian/overrides/tirva$))' || true)
[ -z "$stray" ] || fail "files the package should not hold: $stray"

lintian --fail-on error "$deb" > "$work/lintian" 2>&1 || { cat "$work/lintian" >&2; fail "lintian reports errors"; }
grep -E '^[EW]: ' "$work/lintian" || true

root=$work/root
dpkg -x "$deb" "$root"

# The copyright file is machine-readable and grants the licence of LICENSE:
# its Expat paragraph is LICENSE's text from the permission on, line for line.
copyright=$root/usr/share/doc/tirva/copyright
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format: $(head -1 "$copyright")"
grep -qx 'License: Expat' "$copyright" || fail "the copyright file names no Expat (MIT) licence"
grep -qx 'Copyright: [0-9-]* the tirva authors' "$copyright" || fail "the copyright file does not name the tirva authors"
sed -n '/^Permission is hereby granted/,$p' "$src/LICENSE" | sed -e 's/^$/./' -e 's/^/ /' > "$work/licence.want"
sed -n '/^ Permission is hereby granted/,/^$/p' "$copyright" | sed '/^$/d' > "$work/licence.got"
[ -s "$work/licence.want" ] || fail "LICENSE holds no MIT permission text"
diff "$work/licence.want" "$work/licence.got" >&2 || fail "the copyright file's licence text differs from LICENSE"
game=$root/usr/games/tirva
[ "$("$game" --version | sed -n 1p)" = "$("$tirva" --version | sed -n 1p)" ] || fail "the packaged game's --version differs"

# Every library the game asks for comes from a package it depends on (the
# libraries those load are their packages' business).
needed=" $(objdump -p "$game" | awk '$1 == "NEEDED" { printf "%s ", $2 }')"
[[ $needed == *" libSDL2-2.0.so.0 "* ]] || fail "the game asks for no SDL2: $needed"
while read -r soname lib; do
  [[ $needed == *" $soname "* ]] || continue
  owner=$(dpkg-query -S "$lib" 2>/dev/null || dpkg-query -S "$(readlink -f "$lib")" 2>/dev/null || true)
  owner=${owner%%:*}
  [ -n "$owner" ] || fail "no installed package owns $lib, which the game loads"
  depends_on "$owner" || fail "the game loads $lib from $owner, which Depends lacks: $depends"
done < <(ldd "$game" | awk '$2 == "=>" && $3 ~ /^\// { print $1, $3 }')

# The packaged demo is the build's, file for file.
diff -r "$build/game" "$root/usr/share/games/tirva/demo" > "$work/demo.diff" ||
  { head "$work/demo.diff" >&2; fail "the packaged demo differs from the build's"; }

for side in 32 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${side}x${side}/apps/tirva.png
  [ "$(identify -format '%m %wx%h' "$icon")" = "PNG ${side}x${side}" ] ||
    fail "the ${side} px icon is $(identify -format '%m %wx%h' "$icon")"
done

entry=$root/usr/share/applications/tirva.desktop
desktop-file-validate "$entry" > "$work/desktop" 2>&1 || { cat "$work/desktop" >&2; fail "desktop-file-validate rejects the entry"; }
[ ! -s "$work/desktop" ] || { cat "$work/desktop" >&2; fail "desktop-file-validate has remarks"; }
grep -qx 'Exec=/usr/games/tirva --data /usr/share/games/tirva/demo' "$entry" || fail "the entry's Exec: $(grep ^Exec= "$entry")"
grep -qx 'Icon=tirva' "$entry" || fail "the entry's icon is not the package's tirva.png"
grep -qx 'Categories=Game;AdventureGame;' "$entry" || fail "the entry is not in the games menu"

# The manual page renders cleanly in a UTF-8 locale, shows the game's own
# usage and, in its LEVELS section, the level keywords in Cyrillic as they
# are written in a level (man's preconv reads the page as UTF-8).
LC_ALL=C.UTF-8 MANWIDTH=200 man --warnings -l "$root/usr/share/man/man6/tirva.6.gz" > "$work/man" 2> "$work/man.err" ||
  fail "man cannot show the page"
[ ! -s "$work/man.err" ] || { cat "$work/man.err" >&2; fail "man warns about the page"; }
for heading in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS LEVELS FILES; do
  grep -q "^$heading" "$work/man" || fail "the manual page has no $heading section"
done
sed -n '/^LEVELS/,/^[A-Z]/p' "$work/man" > "$work/levels"
for keyword in клетка -клетка символ картинка анимация действие '"попытка пройти"' предмет приобрести \
               карта начало тирва подруга сказать ждать изменитьрядом конец; do
  grep -qF -- "$keyword" "$work/levels" || fail "the manual page's LEVELS section lacks $keyword"
done
while read -r usage; do
  usage=$(printf '%s' "$usage" | sed 's/^usage: *//; s/^ *//')
  grep -qF -- "$usage" "$work/man" || fail "the manual page lacks the usage '$usage'"
done < <("$tirva" --help | sed -n '/^usage:/,/^$/p' | grep .)

# The unpacked game plays the unpacked demo to its end as both characters,
# with the demo's own playthrough tests (which want the build's demo/ too).
mkdir -p "$work/build"
ln -s "$root/usr/share/games/tirva/demo" "$work/build/game"
ln -s "$build/demo" "$work/build/demo"
for who in hero friend; do
  bash "$src/tests/e2e/demo_$who.sh" "$game" "$src" "$work/build" || fail "the packaged game did not play the demo as the $who"
done

# Started with no --data in a folder without a game, it finds the demo beside
# it (../share/games/tirva/demo), also through a link to the program.
mkdir -p "$work/empty" "$work/bin"
ln -s "$game" "$work/bin/tirva"
for program in "$game" "$work/bin/tirva"; do
  out=$(cd "$work/empty" && printf 'key ENTER\nkey ENTER\nstate\n' | "$program" --headless) ||
    fail "$program without --data did not start the demo"
  [[ $out == *'"state":"STATE_IDLE"'*'"inventory":["спички"]'* ]] || fail "$program without --data: $out"
done
echo "the package tirva_${version}_amd64.deb checks out"
