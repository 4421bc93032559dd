#!/usr/bin/env bash
# The program writes nothing: it plays a read-only copy of a game folder
# headless (as an unprivileged user where the test runs as root, so that a
# write would really fail), leaves the folder byte for byte as it was, opens
# no file for writing anywhere (checked with strace where it is installed)
# and creates nothing in its home or cache folders. And when no window can be
# opened the windowed program says so and ends with a non-zero status.
# Arguments: tirva binary, source dir, build dir.
set -euo pipefail
tirva=$1
build=$3
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"
source "$(dirname "${BASH_SOURCE[0]}")/lib/report.bash"
source "$(dirname "${BASH_SOURCE[0]}")/lib/other_user.bash"

# The demo's game folder when the build has made it, else a small level.
mkdir -p "$work/game/images"
if [ -f "$build/game/images/level.txt" ]; then
  cp -R "$build/game/." "$work/game/"
else
  iconv -f UTF-8 -t CP1251 > "$work/game/images/level.txt" <<'LEVEL'
клетка
символ .
-клетка
клетка
символ S
действие "попытка пройти"
сказать Скрип
ждать 2
пройти
-действие
-клетка
карта
......
..S...
......
-карта
начало 1 1
LEVEL
fi
chmod -R a-w "$work/game"
snapshot() { (cd "$work/game" && find . -printf '%p %y %s %m %T@\n' | sort && find . -type f -exec md5sum {} + | sort); }
snapshot > "$work/before"

mkdir -p "$work/home" "$work/tmp"
chmod 555 "$work/home" "$work/tmp"
cat > "$work/script" <<'SCRIPT'
key ENTER
key RIGHT
key ENTER
key RIGHT
tick 30
key DOWN
tick 12
key ENTER
tick 5
paint
size 640 480
tick 3
state
dump
key ESCAPE
SCRIPT
chmod 444 "$work/script"

# As root every write succeeds whatever the modes say, so play as nobody.
as_user=""
player=("$tirva")
if [ "$(id -u)" -eq 0 ]; then
  if other_user_prepare "$work" "$tirva"; then
    as_user=yes
    player=("${other_user_run[@]}")
  else
    echo "SKIP: the read-only game played as root only, where every write succeeds ($other_user_skip)"
  fi
fi
tracer=()
if command -v strace >/dev/null 2>&1; then
  tracer=(strace -f -qq -o "$work/trace" -e trace=open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,truncate,symlink,symlinkat,link,linkat)
else
  echo "note: strace is not installed; only the game, home and cache folders are checked"
fi
# LeakSanitizer cannot run under strace; the leak check has its own test.
run_env=(env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 HOME="$work/home" XDG_CACHE_HOME="$work/home/.cache"
  XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" TMPDIR="$work/tmp")
set +e
"${tracer[@]}" "${run_env[@]}" "${player[@]}" --headless --data "$work/game" \
  --script "$work/script" > "$work/out" 2> "$work/err"
status=$?
set -e
[ $status -eq 0 ] || fail "read-only game: exit status $status ($(cat "$work/err"))"
[ "$(wc -l < "$work/out")" -eq 2 ] || fail "expected a state and a dump line, got: $(cat "$work/out")"
grep -q '"state":"STATE_' "$work/out" || fail "no state line: $(cat "$work/out")"
grep -q '"cells":\[{' "$work/out" || fail "the level did not load: $(cat "$work/out")"

snapshot > "$work/after"
diff "$work/before" "$work/after" > "$work/diff" || fail "the game folder changed: $(cat "$work/diff")"
[ -z "$(find "$work/home" "$work/tmp" -mindepth 1)" ] || fail "files appeared in home or tmp: $(find "$work/home" "$work/tmp" -mindepth 1)"
if [ ${#tracer[@]} -gt 0 ]; then
  # Any open for writing and any creation, renaming or removal of a file,
  # whether it succeeded or not.
  if grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|(mkdir|rename|unlink|truncate|symlink|link)(at|at2)?\(' \
      "$work/trace" > "$work/writes"; then
    fail "the program wrote or tried to: $(head -n 20 "$work/writes")"
  fi
fi
echo "read-only game folder: ok${as_user:+ (as nobody)}${tracer:+, no file opened for writing}"

# The window on a virtual screen, played a little and closed with Escape:
# the game folder stays as it was and nothing in it is opened for writing.
# (The graphics driver may keep a shader cache in the user's cache folder;
# that is reported, not failed.)
if [ ${#tracer[@]} -gt 0 ] && command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1; then
  cat > "$work/windowed.sh" <<'WINDOWED'
"$@" &
pid=$!
# Keys go to the window once it shows and has the focus, however long a
# busy machine takes to get there.
window=$(timeout 120 xdotool search --sync --onlyvisible --name . 2>/dev/null | head -n1)
if [ -z "$window" ]; then
  echo "no window appeared in 120 s" >&2
  kill "$pid"
  wait "$pid"
  exit 3
fi
timeout 30 xdotool windowfocus --sync "$window"
for k in Return Right Return Right Down Return; do xdotool key $k; sleep 0.3; done
xdotool key Escape
wait $pid
WINDOWED
  set +e
  timeout 300 xvfb-run -a bash "$work/windowed.sh" "${tracer[@]}" env ASAN_OPTIONS=detect_leaks=0 \
    HOME="$work/home" XDG_CACHE_HOME="$work/home/.cache" TMPDIR="$work/tmp" "$tirva" --data "$work/game" \
    --window 640x480 > "$work/out" 2> "$work/err"
  status=$?
  set -e
  [ $status -eq 0 ] || fail "windowed on a read-only game: status $status ($(head -c 300 "$work/err"))"
  snapshot > "$work/after"
  diff "$work/before" "$work/after" > "$work/diff" || fail "the window changed the game folder: $(cat "$work/diff")"
  writes=$(grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|(mkdir|rename|unlink|truncate|symlink|link)(at|at2)?\(' \
    "$work/trace" | grep -v '"/dev/null"' || true)
  if grep -qF "$work/game" <<< "$writes"; then fail "the window wrote into the game folder: $writes"; fi
  [ -z "$writes" ] || echo "note: writes outside the game folder (libraries): $(cut -d' ' -f2- <<< "$writes" | head -n 5)"
  echo "windowed read-only game folder: ok"
else
  echo "note: strace, xvfb-run or xdotool missing; the window's read-only check is skipped"
fi

# No display. With the X driver asked for and no X server, the window
# cannot open: a clear message and status 1, at once.
expect_no_window() {
  local what=$1 seconds=$2
  shift 2
  set +e
  timeout "$seconds" "$@" "$tirva" --data "$work/game" > "$work/out" 2> "$work/err"
  local status=$?
  set -e
  [ $status -ne 124 ] || { echo "$what: still running after $seconds s (a window was opened somewhere)"; return 1; }
  [ $status -ne 0 ] && [ $status -lt 128 ] || { echo "$what: exit status $status ($(cat "$work/err"))"; return 1; }
  grep -qE '^tirva: cannot open a window: .+; try --headless$' "$work/err" \
    || { echo "$what: message was: $(cat "$work/err")"; return 1; }
  return 0
}
expect_no_window "X driver without an X server" 20 env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 DISPLAY=:4711 \
  || fail "see above"
expect_no_window "Wayland driver without a compositor" 20 env -u DISPLAY -u WAYLAND_DISPLAY \
  SDL_VIDEODRIVER=wayland XDG_RUNTIME_DIR="$work/tmp" || fail "see above"

# With no display and no driver named, SDL falls back to its offscreen
# driver, which opens a "window" nobody can see or close; the program refuses
# it like any other failure (set to 0 to only report it).
check_fallback=1
if expect_no_window "no DISPLAY, no SDL_VIDEODRIVER" $([ $check_fallback -eq 1 ] && echo 20 || echo 5) env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER; then
  echo "no display: clear message and non-zero status"
elif [ $check_fallback -eq 1 ]; then
  fail "no display"
else
  echo "KNOWN FAULT (check disabled): with no display SDL's offscreen driver is taken as a window"
fi
echo ok
