#!/usr/bin/env bash
# tirva.exe's window under Wine on a virtual X screen. The native window
# tests run with the exe in the native binary's place (headless runs, the
# replay of a record, stay native): full screen it covers the screen and
# shows the poster, has the icon and the folder's title, Right moves to the choice and
# its marker, Escape ends the game with status 0, --window opens at its size,
# the warning box (MessageBoxW) ends the game on OK (window_xvfb.sh); a game
# played there with --record replays natively to the same state and the same
# frame, pixel for pixel (record_replay.sh; its record names the game folder
# the Windows way, Z:\...\game, which is the one difference allowed). Then the demo: its poster in the
# window is the native headless frame exactly, and the hero walks. The
# screenshots stay in the build folder (wine_poster.png, wine_play.png).
# Arguments: tirva.exe, source folder, Windows build folder, native build.
set -uo pipefail
exe=$1 src=$2 cross=$3 native=$4

source "$src/tests/e2e/lib/x_screen.bash"
require_tools "the Wine window test" wine wineserver Xvfb xdotool xwininfo xprop import convert compare timeout

# A prefix of its own: the Wine server keeps the first display it saw, so
# this test stops it between screens, which must not touch the other tests.
export WINEPREFIX=$cross/wine-window
bash "$src/tests/win32/lib/make_prefix.sh" "$WINEPREFIX" >/dev/null || exit 1
stop_wine() { wineserver -k 2>/dev/null; wineserver -w 2>/dev/null; }
trap 'stop_wine; cleanup' EXIT

# The binary the native tests start: the exe for the window, the native
# build for headless runs. Each window gets a fresh Wine server: the server
# goes on using the X screen it saw first, and the tests start new screens
# (of other sizes, under the same display name).
cat >"$tmp/tirva" <<EOF
#!/usr/bin/env bash
for a in "\$@"; do [ "\$a" = --headless ] && exec "$native/tirva" "\$@"; done
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
exec wine "$exe" "\$@"
EOF
chmod +x "$tmp/tirva"

# What differs by host and only that: the record names the game folder as
# Windows names it (Z:\...\game, Wine's drive for the build machine's root).
host_difference() {
  local failed
  failed=$(grep '^FAIL: ' "$1" | grep -v -E "^FAIL: the record's first line is '# game folder: Z:\\\\.*\\\\game'$")
  [ -z "$failed" ] && grep -q '^FAIL: ' "$1"
}
for test in window_xvfb record_replay; do
  stop_wine
  start=$SECONDS
  if bash "$src/tests/e2e/$test.sh" "$tmp/tirva" "$src" "$cross" >"$tmp/$test.log" 2>&1; then
    echo "$test with tirva.exe: passed ($((SECONDS - start)) s)"
  elif host_difference "$tmp/$test.log"; then
    echo "$test with tirva.exe: passed ($((SECONDS - start)) s), but for the game folder in the Windows form:"
    grep '^FAIL: ' "$tmp/$test.log" | sed 's/^FAIL: /  /'
  else
    fail "$test with tirva.exe"
    grep -E 'FAIL|SKIP' "$tmp/$test.log" | sed 's/^/  /'
    sed 's/^/  /' "$tmp/$test.log" | tail -n 30
  fi
done
stop_wine

# --- the demo ---------------------------------------------------------------
game="$native/game"
start_x_screen
start_window wine "$exe" --data "$game" --record "$tmp/demo.txt"

# The poster does not change from tick to tick: the window's frame must be
# the headless driver's frame of the same screen size, exactly.
printf 'tick\nshot %s\n' "$tmp/poster.bmp" | "$native/tirva" --headless --data "$game" >/dev/null ||
  fail "the native poster shot failed"
same=""
for _ in $(seq 50); do
  timeout 10 import -window root "$tmp/screen.png" 2>/dev/null
  same=$(compare -metric AE "$tmp/screen.png" "$tmp/poster.bmp" null: 2>&1)
  [ "$same" = 0 ] && break
  sleep 0.2
done
cp "$tmp/screen.png" "$cross/wine_poster.png"
[ "$same" = 0 ] || fail "the poster on the screen differs from the native frame in $same pixels"

# Into play as the hero, then a few steps, each key given the game time
# its step takes (counted in the record).
for key in Return Return Left Left Up Up; do
  press_recorded "$tmp/demo.txt" "$key"
done
timeout 10 import -window root "$cross/wine_play.png" 2>/dev/null
escape_ends_game "the demo"
# Where the keys took the hero: the record replayed natively.
sed '$d' "$tmp/demo.txt" >"$tmp/demo-replay.txt"
echo state >>"$tmp/demo-replay.txt"
state=$("$native/tirva" --headless --data "$game" --script "$tmp/demo-replay.txt" | tail -n1)
case "$state" in
  *'"state":"STATE_POSTER"'* | *'"state":"STATE_CHOICE"'* | *'"state":"STATE_END"'*)
    fail "the demo was not in play after Return Return: $state" ;;
  *'"character":0'*) ;;
  *) fail "the demo was not played by the hero: $state" ;;
esac
case "$state" in
  *'"x":10,"y":7,'*) fail "the hero never moved from the start cell: $state" ;;
  *'"x":'*) echo "the hero walked: $(grep -o '"x":[0-9]*,"y":[0-9]*' <<<"$state")" ;;
esac
[ -s "$tmp/game.err" ] && { echo "--- the exe's standard error:"; cat "$tmp/game.err"; }

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "PASS: tirva.exe's window under Wine passes the native window tests and shows the demo as the native build draws it"
