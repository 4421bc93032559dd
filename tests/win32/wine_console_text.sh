#!/usr/bin/env bash
# Russian text in a Windows console, under Wine: tirva.com, and tirva.exe
# started from a console, print --check's Cyrillic lines so that the console
# shows the letters, whatever its output code page (866, the Russian
# console's own; 1251; 65001 after "chcp 65001"). What is checked is the
# console's screen buffer, read back by tests/win32/console_buffer.cpp, not
# the bytes on a pipe: a console shows a UTF-8 letter written in two pieces
# as garbage. The program leaves the code page as it found it. Written to a
# pipe, the same lines are UTF-8.
# Arguments: tirva.exe, source folder, Windows build folder, native build.
set -uo pipefail
exe=$1 src=$2 cross=$3
com="$(dirname "$exe")/tirva.com"
reader="$cross/console_buffer.exe"

source "$src/tests/e2e/lib/x_screen.bash"
require_tools "the Wine console text test" wine wineserver Xvfb timeout
[ -f "$reader" ] || { echo "FAIL: no $reader"; exit 1; }

# A console window needs a screen; the prefix is this test's own, so the
# virtual screen and its Wine server are nobody else's.
export WINEPREFIX=$cross/wine-console-text
bash "$src/tests/win32/lib/make_prefix.sh" "$WINEPREFIX" >/dev/null || exit 1
stop_wine() { wineserver -k 2>/dev/null; wineserver -w 2>/dev/null; }
trap 'stop_wine; cleanup' EXIT
start_x_screen

# The zip as a Russian author unpacks it, and a game with an error on line 3
# ("прыг" is no command), in Windows-1251.
here="$tmp/Загрузки/мои игры"
mkdir -p "$here/игра/images"
cp "$exe" "$com" "$reader" "$here/"
printf '\xea\xeb\xe5\xf2\xea\xe0\r\n\xf1\xe8\xec\xe2\xee\xeb a\r\n\xef\xf0\xfb\xe3\r\n-\xea\xeb\xe5\xf2\xea\xe0\r\n' \
  >"$here/игра/images/level.txt"
want='игра\images\level.txt:3: error: неизвестная команда прыг'

for program in tirva.com tirva.exe; do
  for page in 866 1251 65001; do
    what="$program --check in a console at code page $page"
    rm -f "$here/screen.txt"
    (cd "$here" && timeout 180 wine console_buffer.exe "$page" screen.txt "$program" --check --data игра \
      </dev/null >"$tmp/reader.out" 2>"$tmp/reader.err")
    status=$?
    if [ ! -f "$here/screen.txt" ]; then
      fail "$what: the console could not be read (status $status): $(head -c 300 "$tmp/reader.err")"
      continue
    fi
    [ "$status" -eq 1 ] || fail "$what: status $status, not 1"
    grep -q -F -- "$want" "$here/screen.txt" ||
      fail "$what: the console shows: $(grep -a -F ':3: ' "$here/screen.txt" | head -c 400)"
    grep -q -F 'игра\images\level.txt: 1 error, ' "$here/screen.txt" ||
      fail "$what: no summary line on the console: $(head -c 600 "$here/screen.txt")"
    [ "$(tail -n1 "$here/screen.txt")" = "code page $page" ] ||
      fail "$what: the code page was left at $(tail -n1 "$here/screen.txt")"
  done
done

# To a pipe: the same line, in UTF-8.
(cd "$here" && timeout 120 wine tirva.com --check --data игра >"$tmp/pipe.out" 2>"$tmp/pipe.err")
status=$?
[ "$status" -eq 1 ] || fail "tirva.com --check to a pipe: status $status"
grep -q -F -- "$want" "$tmp/pipe.out" ||
  fail "tirva.com --check to a pipe wrote: $(head -c 600 "$tmp/pipe.out")"

# One write per line: Wine's relay trace lists each WriteFile with its
# handle and length; the handle the output went to got one call per line,
# each as long as its line.
(cd "$here" && WINEDEBUG=+relay timeout 120 wine tirva.com --check --data игра >"$tmp/traced.out" 2>"$tmp/relay.log")
grep -o 'Call KERNEL32\.WriteFile([0-9a-f]*,[0-9a-f]*,[0-9a-f]*' "$tmp/relay.log" | sed 's/.*(//' |
  while IFS=, read -r handle _ length; do echo "$handle $((16#$length))"; done >"$tmp/writes"
lines=$(LC_ALL=C awk '{ printf "%d ", length($0) + 1 }' "$tmp/traced.out")
total=$(wc -c <"$tmp/traced.out")
written=""
for handle in $(cut -d' ' -f1 "$tmp/writes" | sort -u); do
  sizes=$(awk -v h="$handle" '$1 == h { printf "%d ", $2 }' "$tmp/writes")
  sum=$(awk -v h="$handle" '$1 == h { n += $2 } END { print n + 0 }' "$tmp/writes")
  [ "$sum" -eq "$total" ] && written=$sizes
done
[ -n "$lines" ] && [ "$written" = "$lines" ] ||
  fail "the lines ($lines) were not written one call each: $(head -c 300 <<<"${written:-no handle got $total bytes}")"
rm -f "$tmp/relay.log"
echo "seen under Wine: --check's $(wc -l <"$tmp/traced.out") lines to a pipe in $(wc -w <<<"$written") WriteFile calls"

# A level whose Cyrillic letters were saved as "?" is said to be beyond
# repair from that file.
mkdir -p "$here/вопросы/images"
printf '??????\r\n?????? .\r\n-??????\r\n?????\r\n.\r\n-?????\r\n?????? 0 0\r\n' >"$here/вопросы/images/level.txt"
(cd "$here" && timeout 120 wine tirva.com --check --data вопросы >"$tmp/q.out" 2>&1)
status=$?
[ "$status" -eq 1 ] || fail "the level of question marks: status $status"
grep -q -F "the file's Cyrillic letters have been replaced by \"?\" (it holds 34 of them)" "$tmp/q.out" ||
  fail "the level of question marks: $(head -c 600 "$tmp/q.out")"
echo "seen under Wine: $(head -n1 "$tmp/q.out" | cut -c1-160)..."

# --version names what tirva.exe is built with, as --help says it does;
# --help points at nothing the download lacks.
(cd "$here" && timeout 120 wine tirva.com --version >"$tmp/version" 2>&1) || fail "--version failed: $(cat "$tmp/version")"
zlib=$(sed -n 's/^#define ZLIB_VERSION "\(.*\)"$/\1/p' /usr/x86_64-w64-mingw32/include/zlib.h)
for want in "tirva " "zlib $zlib" "GCC runtime (libstdc++, libgcc, winpthreads) " "mingw-w64 runtime "; do
  grep -q -F -- "$want" "$tmp/version" || fail "--version lacks '$want': $(cat "$tmp/version")"
done
echo "seen under Wine: tirva.com --version: $(tr -d '\r' <"$tmp/version" | tr '\n' ';')"
(cd "$here" && timeout 120 wine tirva.com --help >"$tmp/help" 2>&1) || fail "--help failed"
grep -q -E 'docs/|\.md\b' "$tmp/help" && fail "--help points at files the download lacks: $(grep -E 'docs/|\.md' "$tmp/help")"

finish "Cyrillic lines of --check read right on the console at code pages 866, 1251 and 65001, from tirva.com and tirva.exe, and as UTF-8 on a pipe; --version names the libraries"
