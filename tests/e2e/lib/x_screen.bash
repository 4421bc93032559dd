# Shared by the end-to-end tests that run the real window: the tool check,
# a scratch folder cleaned up on exit with the game and the virtual screen,
# failure counting (lib/report.bash), and starting Xvfb on a free display with no window
# manager. Sourced, not run (the e2e runner takes only tests/e2e/*.sh).

# require_tools WHAT TOOL...: skips the whole test (status 0, with a message)
# when a tool is missing.
require_tools() {
  local what=$1
  shift
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIP: '$tool' is not installed (scripts/install-deps.sh installs it); $what did not run"
      exit 0
    fi
  done
}

tmp=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# Failures are counted (fail, finish), as report.bash does it.
source "$(dirname "${BASH_SOURCE[0]}")/report.bash" counting

# start_x_screen [WxH]: a virtual screen (default 1024x768); it picks a free
# display number itself and writes it out. Exports DISPLAY, or ends the test
# when it fails.
start_x_screen() {
  rm -f "$tmp/display"
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset 3>"$tmp/display" \
    >"$tmp/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local _
  for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$tmp/display" ]; then
    echo "FAIL: Xvfb did not start"
    cat "$tmp/xvfb.log"
    exit 1
  fi
  export DISPLAY=":$(head -n1 "$tmp/display")"
}

# stop_x_screen: ends the virtual screen (for a test that wants another).
stop_x_screen() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
}

# How long a wait for something that usually takes a moment (a window to
# show, a key to be taken, the program to end) goes on before it gives up:
# far beyond the usual time even on a machine that is building beside the
# tests. Every wait names what it waited for when it gives up.
X_WAIT_SECONDS=${X_WAIT_SECONDS:-60}

# await_focus WINDOW: waits until the X server gives WINDOW the keyboard
# focus (asking again now and then), since keys sent before that go to
# whatever had it. False, with a failure that says so, when it never does.
await_focus() {
  local window=$1 focused="" i
  for ((i = 0; i < X_WAIT_SECONDS * 10; i++)); do
    ((i % 10 == 0)) && timeout 5 xdotool windowfocus "$window" 2>/dev/null
    focused=$(timeout 5 xdotool getwindowfocus 2>/dev/null)
    # xwininfo names windows in hex, xdotool in decimal.
    [ -n "$focused" ] && [ $((focused)) -eq $((window)) ] && return 0
    sleep 0.1
  done
  fail "window $window did not get the keyboard focus in $X_WAIT_SECONDS s (the focus is on '$focused')"
  return 1
}

# send_keys WINDOW KEY...: the keys to WINDOW, once it has the focus.
send_keys() {
  local window=$1
  shift
  await_focus "$window" || return 1
  timeout 30 xdotool key "$@"
}

# start_window COMMAND...: starts the game in the background (its output in
# $tmp/game.out and $tmp/game.err), waits for its window to show and to
# have the keyboard focus. Sets game_pid and window, or ends the test when
# no window appears.
start_window() {
  "$@" >"$tmp/game.out" 2>"$tmp/game.err" &
  game_pid=$!
  window=""
  local i
  for ((i = 0; i < X_WAIT_SECONDS * 10; i++)); do
    window=$(timeout 5 xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    if kill -0 "$game_pid" 2>/dev/null; then
      echo "FAIL: no window appeared in $X_WAIT_SECONDS s"
    else
      echo "FAIL: the game ended before a window appeared"
    fi
    cat "$tmp/game.err"
    exit 1
  fi
  await_focus "$window"
}

# game_ends_with STATUS WHAT AFTER: checks that the game in game_pid ends
# with STATUS ("WHAT ... AFTER" in the messages, e.g. "the game" and "after
# Escape"); one still running after X_WAIT_SECONDS is killed. Clears
# game_pid. True when it ended with STATUS.
game_ends_with() {
  local want=$1 what=$2 after=$3 status i
  for ((i = 0; i < X_WAIT_SECONDS * 10; i++)); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$game_pid" 2>/dev/null; then
    fail "$what still runs $X_WAIT_SECONDS s $after"
    kill -9 "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
    game_pid=""
    return 1
  fi
  wait "$game_pid"
  status=$?
  game_pid=""
  [ "$status" -eq "$want" ] && return 0
  fail "$what ended with status $status $after, not $want"
  return 1
}

# escape_ends_game [WHAT]: sends Escape to the window start_window found
# and checks that the game ends with status 0; WHAT names it in the
# messages ("the game" by default). Clears game_pid.
escape_ends_game() {
  send_keys "$window" Escape
  game_ends_with 0 "${1:-the game}" "after Escape" || true
}

# Waiting for game time rather than wall time, in a game started with
# --record FILE: the record gets each key (and each new window size) at
# once and the ticks that follow at least every 20 ticks, so a slow, busy
# machine makes a test slower, never wrong.
# record_events FILE: how many key and size lines FILE holds.
record_events() { grep -c -E '^(key|size) ' "$1" 2>/dev/null; }
# record_ticks_since_event FILE: the ticks FILE holds after its last key or size.
record_ticks_since_event() {
  awk '/^(key|size) / { n = 0; next } /^tick$/ { n += 1; next } /^tick [0-9]+$/ { n += $2 } END { print n + 0 }' \
    "$1" 2>/dev/null
}
# await_record FILE BEFORE TICKS WHAT: waits until FILE holds more than
# BEFORE keys and sizes and then TICKS ticks; WHAT names the event.
await_record() {
  local file=$1 before=$2 ticks=$3 what=$4 i
  for ((i = 0; i < X_WAIT_SECONDS * 10; i++)); do
    [ "$(record_events "$file")" -gt "$before" ] && [ "$(record_ticks_since_event "$file")" -ge "$ticks" ] && return 0
    sleep 0.1
  done
  fail "the record does not show $what and $ticks ticks after it within $X_WAIT_SECONDS s: $(tail -n 5 "$file" | tr '\n' '|')"
  return 1
}
# press_recorded FILE KEY [TICKS]: KEY to the window, then TICKS ticks of
# play after it (20 by default).
press_recorded() {
  local before
  before=$(record_events "$1")
  send_keys "$window" "$2"
  await_record "$1" "$before" "${3:-20}" "the key $2"
}

# windows_titled TITLE: the ids (decimal, one a line, each once) of the
# windows titled TITLE. The game's window has the title twice, in UTF-8
# (_NET_WM_NAME, what a task bar shows) and in the old WM_NAME, and the
# display library's message box only in WM_NAME; which of them xwininfo and
# xdotool can read depends on the locale they run in (under the POSIX
# locale xwininfo does not show a title with "·"), so both are asked.
windows_titled() {
  local id
  {
    timeout 5 xwininfo -root -tree 2>/dev/null | grep -F " \"$1\": " | awk '{ printf "%d\n", $1 }'
    for id in $(timeout 5 xdotool search --name '' 2>/dev/null); do
      [ "$(timeout 5 xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && echo "$id"
    done
  } | sort -u
}
