#!/usr/bin/env bash
# With no display to show a window on, the game says so and ends at once
# instead of running unseen.
# Arguments: tirva binary, source dir, build dir.
set -uo pipefail

tirva="$1"
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$game" \
  timeout 20 "$tirva" --data "$game" >"$game/out" 2>"$game/err"
status=$?
if [ "$status" -eq 124 ]; then
  echo "FAIL: the game ran on without a display until it was killed"
  exit 1
fi
if [ "$status" -eq 0 ] || [ ! -s "$game/err" ]; then
  echo "FAIL: without a display the game ended with status $status and said: $(cat "$game/err")"
  exit 1
fi
echo "PASS: without a display the game ends with status $status: $(tail -n1 "$game/err")"
