#!/usr/bin/env bash
# The window's cost on a screen without a GPU: on a 1920x1080 virtual X
# screen (Xvfb), the game with the bundled demo in play, and a bare present
# (bench/bare_present.cpp: a full-screen window showing a changing software
# frame 20 times a second through the window surface, nothing else), one
# after the other in this run. Prints the CPU time and peak resident memory
# of each over the same stretch of wall time, the game's over the bare
# present's, the threads, and how many ticks the game played in 10 seconds
# (counted from its --record file; the bare presents' own frame rates show
# how punctual the machine's timers are). The baseline makes its frame in
# memory of its own and copies it into the window's surface; the figures
# against a present that makes its frame in the surface itself (the game's
# way) are shown too. Exit status 1 when a target is missed.
# Options: --seconds N (the measured stretch, default 10), --keep-going (no
# exit status for missed targets).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BENCH_WINDOW_BUILD:-$root/build-release-bench}"
seconds=10
strict=1
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --keep-going) strict=0; shift ;;
    *) echo "usage: scripts/bench-window.sh [--seconds N] [--keep-going]" >&2; exit 2 ;;
  esac
done

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTIRVA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target tirva bare_present demo_game >/dev/null

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "bench-window: '$tool' is missing" >&2; exit 1; }
done

tmp=$(mktemp -d)
xvfb_pid=""
subject_pid=""
cleanup() {
  [ -n "$subject_pid" ] && kill -9 "$subject_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$tmp/display" \
  >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$tmp/display" ] && break
  sleep 0.1
done
[ -s "$tmp/display" ] || { echo "bench-window: Xvfb did not start" >&2; cat "$tmp/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"

clock_ticks=$(getconf CLK_TCK)

# CPU time (user + system) of a process so far, in clock ticks.
cpu_of() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Peak resident memory in kB.
peak_of() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
threads_of() { awk '/^Threads:/ { print $2 }' "/proc/$1/status"; }

# start COMMAND...: starts a subject in the background and waits for its
# visible window. Sets subject_pid and window.
start() {
  "$@" >"$tmp/out" 2>"$tmp/err" &
  subject_pid=$!
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --pid "$subject_pid" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    kill -0 "$subject_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    echo "bench-window: no window from $1" >&2
    cat "$tmp/err" >&2
    exit 1
  fi
  xdotool windowfocus "$window" 2>/dev/null || true
}

# measure NAME: CPU over $seconds of wall time from now, then the peak
# resident memory and the threads. Sets NAME_cpu (seconds), NAME_peak (kB),
# NAME_threads.
measure() {
  local before after
  before=$(cpu_of "$subject_pid")
  sleep "$seconds"
  after=$(cpu_of "$subject_pid")
  printf -v "${1}_cpu" '%s' "$(awk -v a="$after" -v b="$before" -v t="$clock_ticks" 'BEGIN { printf "%.3f", (a - b) / t }')"
  printf -v "${1}_peak" '%s' "$(peak_of "$subject_pid")"
  printf -v "${1}_threads" '%s' "$(threads_of "$subject_pid")"
}

# stop: ends the subject with Escape and waits for it.
stop() {
  xdotool key Escape 2>/dev/null || true
  for _ in $(seq 50); do
    kill -0 "$subject_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$subject_pid" 2>/dev/null || true
  wait "$subject_pid" 2>/dev/null || true
  subject_pid=""
}

# bare NAME ARGS...: the bare present measured as NAME; sets NAME_frames10,
# the frames it showed per 10 s of its own run.
bare() {
  local name=$1
  shift
  start "$build/bench/bare_present" "$@"
  sleep 1
  measure "$name"
  stop
  local frames
  frames=$(awk '/^frames/ { printf "%.0f", $2 * 10000 / $4 }' "$tmp/out")
  printf -v "${name}_frames10" '%s' "${frames:-?}"
}

# --- the bare presents ------------------------------------------------------------
# The baseline: the frame made in memory of its own and copied into the
# window's surface. Also shown: the frame made in the surface itself, the
# least any program can do.
bare bare
bare direct --direct

# --- the game, the demo in play -------------------------------------------------
start "$build/tirva" --data "$build/game" --record "$tmp/record.txt"
sleep 0.5
xdotool key Right
sleep 0.5
# Play lasts from Enter to Escape: the record's ticks after Enter over that
# stretch of wall time (a little longer than the game's, by the time the
# keys take to arrive) are the tick rate.
play_start=$(date +%s%N)
xdotool key Return
sleep 1
measure game
xdotool key Escape 2>/dev/null || true
play_end=$(date +%s%N)
stop
ticks=$(awk '/^key ENTER/ { on = 1; next } on && /^tick/ { n += ($2 == "" ? 1 : $2) } END { print n + 0 }' \
  "$tmp/record.txt")
play_ms=$(( (play_end - play_start) / 1000000 ))

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
cpu_ratio=$(ratio "$game_cpu" "$bare_cpu")
peak_ratio=$(ratio "$game_peak" "$bare_peak")
ticks10=$(awk -v n="$ticks" -v ms="$play_ms" 'BEGIN { printf "%.0f", n * 10000 / ms }')

echo "screen 1920x1080 (Xvfb), ${seconds} s measured each, $(nproc) cores," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg), $(date -u '+%Y-%m-%d %H:%M UTC')"
printf '%-26s %8s %12s %8s %16s\n' "" "CPU (s)" "peak RSS" "threads" "per 10 s"
printf '%-26s %8s %9s kB %8s %9s frames\n' "bare present (copy)" "$bare_cpu" "$bare_peak" \
  "$bare_threads" "$bare_frames10"
printf '%-26s %8s %9s kB %8s %9s frames\n' "bare present (direct)" "$direct_cpu" "$direct_peak" \
  "$direct_threads" "$direct_frames10"
printf '%-26s %8s %9s kB %8s %9s ticks\n' "game (demo in play)" "$game_cpu" "$game_peak" \
  "$game_threads" "$ticks10"
echo "CPU ratio: $cpu_ratio (target <= 1.5; against the direct present $(ratio "$game_cpu" "$direct_cpu"))"
echo "peak memory ratio: $peak_ratio (target <= 1.5; against the direct present $(ratio "$game_peak" "$direct_peak"))"
echo "ticks in 10 s of play: $ticks10 ($ticks in $play_ms ms; target >= 195)"

missed=0
awk -v r="$cpu_ratio" 'BEGIN { exit !(r > 1.5) }' && { echo "missed: CPU"; missed=1; }
awk -v r="$peak_ratio" 'BEGIN { exit !(r > 1.5) }' && { echo "missed: peak memory"; missed=1; }
[ "$ticks10" -ge 195 ] || { echo "missed: ticks"; missed=1; }
[ "$strict" -eq 1 ] && [ "$missed" -eq 1 ] && exit 1
exit 0
