#!/usr/bin/env bash
# Makes the demo's screenshots with the headless driver's "shot":
#   demo/screenshots.sh [BUILD_DIR] [OUT_DIR]
# (defaults: build, docs/screenshots). The build must have made the game
# folder (the demo_game target).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${1:-build}
out=${2:-docs/screenshots}
mkdir -p "$out"
run() { "$build/tirva" --headless --data "$build/game" --script -; }

# The three full screens at their own size, 640 x 480.
run <<EOF2
size 640 480
tick 3
shot $out/poster.png
key ENTER
key RIGHT
tick 2
shot $out/choice.png
EOF2

# The hero under the apple tree, the key in sight.
run <<EOF2
key ENTER
key ENTER
key UP
tick 10
key LEFT
tick 10
key LEFT
tick 10
key LEFT
tick 10
key UP
tick 5
shot $out/play.png
EOF2

# The friend at the lit lighthouse as the boat comes home, and the end.
run <<EOF2
key ENTER
key RIGHT
key ENTER
$(for k in UP UP UP UP LEFT LEFT LEFT; do printf 'key %s\ntick 10\n' $k; done)
key UP
tick 400
$(for k in RIGHT RIGHT RIGHT RIGHT RIGHT; do printf 'key %s\ntick 10\n' $k; done)
key LBRACKET
key ENTER
tick 400
key UP
tick 400
key RIGHT
tick 10
key RIGHT
tick 10
key DOWN
tick 10
key ENTER
tick 400
key RIGHT
tick 12
$(for k in RIGHT RIGHT RIGHT; do printf 'key %s\ntick 10\n' $k; done)
key LBRACKET
key ENTER
tick 90
shot $out/play_friend.png
tick 200
size 640 480
paint
shot $out/end.png
EOF2
echo "screenshots written to $out"
