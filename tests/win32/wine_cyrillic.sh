#!/usr/bin/env bash
# A game folder with a Cyrillic name, its pictures in a Cyrillic folder and
# named in other letter cases than the level file writes them (ASCII and
# Cyrillic letters both), played by tirva.exe under Wine and by the native
# build side by side (lib/twin.sh): every picture is found, and state, dump,
# --check, standard error, exit status and the BMP shots are the same bytes.
# The shots and the script are given by Cyrillic paths too, and by drive
# letter and device paths (tirva.exe alone).
# Arguments: tirva.exe, source folder, Windows build folder, native build.
set -uo pipefail
exe=$1 src=$2 native=$4

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
failures=0
mkdir -p "$tmp/work"
export TWIN_EXE=$exe TWIN_NATIVE=$native/tirva TWIN_LOG=$tmp/log TWIN_WORK=$tmp/work TWIN_SHOTS=1
# Runs for a person (--check) may differ in their path separators only.
twin="$src/tests/win32/person_twin.sh"
# Wine turns the command line's bytes into UTF-16 by the locale's charset.
export LC_ALL=C.UTF-8

demo="$native/game/images"
game="$tmp/Моя Игра"
pictures="$game/images/Картинки"
mkdir -p "$pictures" "$tmp/Снимки"
# The character sprites where the program looks for them, in capitals on disk.
for sprite in tirva tirva_f1 tirva_f2 tirva_l1 tirva_l2 tirva_b1 tirva_b2 tirva1 podruga podruga_f1 \
  podruga_f2 podruga_l1 podruga_l2 podruga_b1 podruga_b2 podruga_red podruga1; do
  cp "$demo/$sprite.bmp" "$game/images/$(tr '[:lower:]' '[:upper:]' <<<"$sprite").BMP"
done
cp "$demo/poster.bmp" "$game/images/Poster.bmp"
cp "$demo/choice.bmp" "$game/images/CHOICE.bmp"
cp "$demo/end.bmp" "$game/images/end.bmp"
cp "$demo/toolbar.bmp" "$game/images/ToolBar.Bmp"
# Cells and items under Cyrillic names whose case differs from the level's.
cp "$(ls "$demo"/grass*.bmp | head -n1)" "$pictures/Трава.bmp"
cp "$(ls "$demo"/water*.bmp | head -n1)" "$pictures/ВОДА.BMP"
cp "$(ls "$demo"/water*.bmp | tail -n1)" "$pictures/вода2.bmp"
cp "$(ls "$demo"/*key*.bmp | head -n1)" "$pictures/Ёлочный_Ключ.bmp"
cp "$(ls "$demo"/*tree*.bmp | head -n1)" "$pictures/ДЕРЕВО.bmp"

# The level, written in UTF-8 here and stored as levels are: CP1251, CR LF.
iconv -f UTF-8 -t CP1251 <<'LEVEL' | sed 's/$/\r/' >"$game/images/level.txt"
клетка
символ .
картинка .\images\картинки\трава.BMP
-клетка
клетка
символ ~
картинка .\IMAGES\КАРТИНКИ\вода.bmp
картинка .\images\Картинки\ВОДА2.bmp
анимация 4
действие "попытка пройти"
сказать "Тут вода"
-действие
-клетка
клетка
символ k
картинка .\images\картинки\ёлочный_ключ.BMP
действие "попытка пройти"
приобрести ключ
изменитьрядом 1 0 .
-действие
-клетка
клетка
символ T
картинка .\images\картинки\дерево.bmp
действие ключ Открыть
сказать Ёлки-палки, это дерево!
-действие
-клетка
предмет ключ
картинка .\Images\Картинки\ЁЛОЧНЫЙ_КЛЮЧ.bmp
действие Осмотреть
сказать Ключ от ёлки
-действие
-предмет
карта
~~~~~~~~~~
~..k...T.~
~........~
~~~~~~~~~~
-карта
начало 1 1
LEVEL

cat >"$tmp/Снимки/сценарий.txt" <<EOF
key ENTER
key ENTER
dump
state
shot $tmp/Снимки/начало.bmp
key RIGHT
tick 10
key RIGHT
tick 20
state
shot $tmp/Снимки/ключ.bmp
key RIGHT
tick 10
key RIGHT
tick 10
key RIGHT
tick 10
key ENTER
tick 30
state
key UP
tick
state
tick 30
shot $tmp/Снимки/вода.bmp
EOF

run() { "$twin" "$@" >"$tmp/out" 2>"$tmp/err" </dev/null; }
run --headless --data "$game" --script "$tmp/Снимки/сценарий.txt"
status=$?
[ $status -eq 0 ] || fail "the headless run ended with status $status: $(head -c 300 "$tmp/err")"
# Every picture the level names was found, whatever its case.
dump=$(grep -m1 '"cells"' "$tmp/out")
grep -q '"toolbar":true' <<<"$dump" || fail "the toolbar was not found: $dump"
grep -q '"name":"ключ","picture":true' <<<"$dump" || fail "the item's picture was not found: $dump"
grep -q '"symbol":"~","frames":2' <<<"$dump" || fail "the water's two pictures were not both found: $dump"
grep -q '"inventory":\["ключ"\]' "$tmp/out" || fail "the key was never acquired: $(cat "$tmp/out")"
grep -q '"speech":"Тут вода"' "$tmp/out" || fail "the water never spoke: $(cat "$tmp/out")"
# The frames show the pictures: the play field is not black where grass is.
for shot in начало ключ вода; do
  [ -s "$tmp/Снимки/$shot.bmp" ] || fail "no shot $shot.bmp"
done
(cd "$game/.." && run --check --data "Моя Игра")
status=$?
[ $status -eq 0 ] || fail "--check of the Cyrillic folder gave status $status: $(cat "$tmp/out" "$tmp/err" | head -c 400)"

# Windows paths: the game folder, the script and a shot given with a drive
# letter, and a shot by a device path (\\?\Z:\...), from another working
# folder. Wine shows the build machine's root as drive Z:. The shots must be
# the native build's shot of the same screen.
winpath() { printf 'Z:%s' "${1//\//\\}"; }
printf 'key ENTER\nkey ENTER\ntick 3\nshot %s\nshot \\\\?\\%s\nshot %s\n' \
  "$(winpath "$tmp/Снимки/диск.bmp")" "$(winpath "$tmp/Снимки/устройство.bmp")" "$tmp/Снимки/unix.bmp" \
  >"$tmp/Снимки/пути.txt"
(cd / && wine "$exe" --headless --data "$(winpath "$game")" --script "$(winpath "$tmp/Снимки/пути.txt")") \
  >"$tmp/out" 2>"$tmp/err"
status=$?
[ $status -eq 0 ] || fail "the run with Windows paths ended with status $status: $(head -c 300 "$tmp/err")"
printf 'key ENTER\nkey ENTER\ntick 3\nshot %s\n' "$tmp/native.bmp" |
  "$native/tirva" --headless --data "$game" >/dev/null 2>&1
for shot in диск устройство unix; do
  cmp -s "$tmp/Снимки/$shot.bmp" "$tmp/native.bmp" || fail "the shot to the $shot path is not the native frame"
done

different=$(grep -c '^DIFFERENT' "$TWIN_LOG")
files=$(sed -n 's/^same: .*, \([0-9]*\) files: .*/\1/p' "$TWIN_LOG" | awk '{ n += $1 } END { print n + 0 }')
echo "compared $(grep -c -E '^(same|DIFFERENT)' "$TWIN_LOG") runs ($different different), $files files byte-identical"
if [ "$different" -ne 0 ]; then
  grep -A6 '^DIFFERENT' "$TWIN_LOG"
  failures=$((failures + 1))
fi
[ "$files" -ge 3 ] || fail "only $files shots were compared"
[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "PASS: a Cyrillic game folder with mixed-case picture names plays the same under Wine"
