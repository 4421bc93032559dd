#!/usr/bin/env bash
# Windows as a level author meets it, under Wine:
# - tirva.com, the console twin, lies beside tirva.exe (console and GUI
#   subsystem), and typed as "tirva" in cmd it is the one that runs: cmd
#   waits for it, so its lines come before the next prompt and %errorlevel%
#   is its status. (Wine's "cmd /c" waits for any program, so the session
#   that shows the difference is an interactive one, fed from a file; there
#   tirva.exe leaves cmd to go on at once.) "cmd /c tirva --check" prints
#   and gives the check's status.
# - The paths printed for a person (--check, --explore, --map) use
#   backslashes, and the load failure's hint names the program as started.
# - The exe alone in a desktop folder: started to play with no game, it
#   says so in a message box titled "tirva" (on a virtual X screen) and on
#   standard error, names the folders it looked in the Windows way and the
#   program as started, and ends with status 1 when the box is closed;
#   nothing else is shown. The box's text is the text on standard error
#   (the same string is handed to both).
# Arguments: tirva.exe, source folder, Windows build folder, native build.
set -uo pipefail
exe=$1 src=$2 cross=$3 native=$4
com="$(dirname "$exe")/tirva.com"

source "$src/tests/e2e/lib/x_screen.bash"
require_tools "the Wine console test" wine wineserver Xvfb xdotool xwininfo timeout od

# --- the twin beside the exe -----------------------------------------------
# The subsystem field of the PE header: 2 GUI, 3 console.
subsystem() {
  local pe
  pe=$(od -An -tu4 -j 60 -N 4 "$1" | tr -d ' ')
  od -An -tu2 -j $((pe + 92)) -N 2 "$1" | tr -d ' '
}
[ -f "$com" ] || { echo "FAIL: no tirva.com beside $exe"; exit 1; }
[ "$(subsystem "$exe")" = 2 ] || fail "tirva.exe is not a GUI program (subsystem $(subsystem "$exe"))"
[ "$(subsystem "$com")" = 3 ] || fail "tirva.com is not a console program (subsystem $(subsystem "$com"))"

# A folder as the zip unpacks: both programs, a broken game and the demo.
here="$tmp/tirva"
mkdir -p "$here/game/images"
cp "$exe" "$com" "$here/"
cp -R "$native/game" "$here/demo"
# Line 3 is the error; a CP1251 level, as authors write them.
printf '\xea\xeb\xe5\xf2\xea\xe0\r\n\xf1\xe8\xec\xe2\xee\xeb a\r\n\xef\xf0\xfb\xe3\r\n-\xea\xeb\xe5\xf2\xea\xe0\r\n' \
  >"$here/game/images/level.txt"
# A headless run long enough (a few seconds) that a prompt coming back
# before it ends would show.
printf 'key ENTER\nkey ENTER\ntick 3000\nstate\n' >"$here/slow.txt"

# --- cmd waits for "tirva" and prints its lines before the prompt ------------
printf '%s\r\n' 'tirva --check --data game' 'echo status %errorlevel%' \
  'tirva --headless --data demo --script slow.txt' 'echo status %errorlevel%' >"$here/session.txt"
(cd "$here" && env -u DISPLAY timeout 300 wine cmd <session.txt >"$tmp/session.out" 2>"$tmp/session.err")
tr -d '\r' <"$tmp/session.out" >"$tmp/session"
line_of() { grep -n -F -- "$1" "$tmp/session" | head -n1 | cut -d: -f1; }
check_at=$(line_of 'game\images\level.txt:3: error: ')
summary_at=$(line_of 'game\images\level.txt: 1 error, ')
status1_at=$(line_of 'status 1')
state_at=$(line_of '"state":"STATE_IDLE"')
status0_at=$(line_of 'status 0')
if [ -z "$check_at" ] || [ -z "$summary_at" ] || [ -z "$status1_at" ] || [ -z "$state_at" ] || [ -z "$status0_at" ]; then
  fail "the cmd session lacks lines (check $check_at, summary $summary_at, status 1 $status1_at, state $state_at, status 0 $status0_at): $(head -c 1500 "$tmp/session")"
else
  [ "$summary_at" -lt "$status1_at" ] || fail "cmd went on before --check had printed: $(cat "$tmp/session")"
  [ "$state_at" -lt "$status0_at" ] || fail "cmd went on before the headless run had ended: $(cat "$tmp/session")"
fi

# cmd /c, as the README's readers type it.
(cd "$here" && env -u DISPLAY timeout 120 wine cmd /c tirva --check --data game >"$tmp/c.out" 2>"$tmp/c.err")
status=$?
[ "$status" -eq 1 ] || fail "cmd /c tirva --check: status $status, not 1 (stderr: '$(head -c 600 "$tmp/c.err")')"
grep -q -F 'game\images\level.txt:3: error: ' "$tmp/c.out" ||
  fail "cmd /c tirva --check printed: '$(head -c 600 "$tmp/c.out")', and on stderr: '$(head -c 600 "$tmp/c.err")'"

# --- paths for a person ------------------------------------------------------
(cd "$here" && env -u DISPLAY timeout 120 wine "$com" --map "$tmp/map.png" --data game >"$tmp/map.out" 2>"$tmp/map.err")
status=$?
[ "$status" -eq 1 ] || fail "--map of a broken level: status $status"
grep -q -F 'images\level.txt:3: error: ' "$tmp/map.err" || fail "--map's error: $(head -c 600 "$tmp/map.err")"
printf '\xea\xe0\xf0\xf2\xe0\r\n.\r\n-\xea\xe0\xf0\xf2\xe0\r\n\xed\xe0\xf7\xe0\xeb\xee 0 0\r\n\xef\xf0\xe5\xe4\xec\xe5\xf2 \xec\xe5\xf7\r\n-\xef\xf0\xe5\xe4\xec\xe5\xf2\r\n' \
  >"$here/demo/images/level.txt"
(cd "$here" && env -u DISPLAY timeout 120 wine "$com" --explore --max-states 2000 --data demo >"$tmp/explore.out" 2>"$tmp/explore.err")
grep -q -E '^demo\\images\\level\.txt:[0-9]+: warning: ' "$tmp/explore.out" ||
  fail "--explore's warnings: $(head -c 600 "$tmp/explore.out") $(head -c 300 "$tmp/explore.err")"
grep -q -E '^[^ ]*/' "$tmp/explore.out" && fail "--explore printed a path with a slash: $(grep -E '^[^ ]*/' "$tmp/explore.out" | head -n3)"

# The headless driver keeps its bytes: the failed load's lines as on Linux.
(cd "$here" && printf 'key ENTER\nkey ENTER\n' | env -u DISPLAY timeout 120 wine "$com" --headless --data game \
  >"$tmp/h.out" 2>"$tmp/h.err")
(cd "$here" && printf 'key ENTER\nkey ENTER\n' | "$native/tirva" --headless --data game >"$tmp/hn.out" 2>"$tmp/hn.err")
cmp -s "$tmp/h.err" "$tmp/hn.err" || fail "the headless failed load's stderr differs: $(cat "$tmp/h.err") / $(cat "$tmp/hn.err")"

# --- the program alone on the desktop ------------------------------------------
desktop="$tmp/Рабочий стол/Новая папка"
mkdir -p "$desktop"
cp "$exe" "$com" "$desktop/"
winpath() { printf 'Z:%s' "${1//\//\\}"; }
# Without a display the box cannot show; the text still reaches stderr.
(cd "$tmp" && env -u DISPLAY timeout 120 wine "$desktop/tirva.com" >"$tmp/alone.out" 2>"$tmp/alone.err")
status=$?
[ "$status" -eq 1 ] || fail "tirva.com alone: status $status, not 1"
for want in "no game here to play" "здесь нет игры" 'images\level.txt' "  $(winpath "$tmp")" \
    "  $(winpath "$desktop")" "tirva.com --data FOLDER" "tirva.com --data ПАПКА"; do
  grep -q -F -- "$want" "$tmp/alone.err" || fail "tirva.com alone: the message lacks '$want': $(cat "$tmp/alone.err")"
done
# Only this host's layouts: the Linux folder's demo/ and share/ are not Windows'.
grep -q -E 'demo$|share' "$tmp/alone.err" && fail "tirva.com alone: it names Linux folders: $(cat "$tmp/alone.err")"

# On a screen: tirva.exe, as double-clicked, shows the box and nothing else.
export WINEPREFIX=$cross/wine-console
bash "$src/tests/win32/lib/make_prefix.sh" "$WINEPREFIX" >/dev/null || exit 1
stop_wine() { wineserver -k 2>/dev/null; wineserver -w 2>/dev/null; }
trap 'stop_wine; cleanup' EXIT
stop_wine
start_x_screen
(cd "$desktop" && exec wine "$desktop/tirva.exe") >"$tmp/box.out" 2>"$tmp/box.err" &
game_pid=$!
box=""
for ((i = 0; i < X_WAIT_SECONDS * 5; i++)); do
  box=$(timeout 5 xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "tirva".*/\1/p' | head -n1)
  [ -n "$box" ] && break
  sleep 0.2
done
if [ -z "$box" ]; then
  fail "no box titled \"tirva\" appeared in $X_WAIT_SECONDS s for tirva.exe alone: $(head -c 400 "$tmp/box.err")"
else
  # The box is all there is: no game window (it would be as big as the screen).
  big=$(timeout 5 xwininfo -root -tree | grep -c -E ' 1024x768\+0\+0 ')
  [ "$big" -eq 0 ] || fail "tirva.exe alone opened a full-screen window as well"
  send_keys "$box" Return
fi
game_ends_with 1 "tirva.exe alone" "after OK in the box" || true
grep -q -F "tirva.exe --data FOLDER" "$tmp/box.err" || fail "tirva.exe alone: stderr says: $(head -c 600 "$tmp/box.err")"
stop_wine

finish "tirva.com waits and prints in cmd; paths for people use backslashes; alone, the program says what to do and ends with status 1"
