#!/usr/bin/env bash
# Plays the bundled demo as the friend, from the poster to the end screen,
# through the headless driver: her own start, items and lines, the kick at
# the apple tree, the jump, the blushes, and the same puzzle chain as the
# hero's. Arguments: the tirva binary, the source and the build folder.
set -euo pipefail
tirva=$1 src=$2 build=$3
. "$src/demo/playthrough.bash"
pt_init "$tirva" "$build/game"
pt_check_game "$src" "$build"

cmd "key ENTER"  # poster -> choice
cmd "key RIGHT"  # the friend
cmd "key ENTER"
check "start" '"state":"STATE_IDLE"' '"x":10,"y":10' '"character":1' '"inventory":["записка","свечка"]' \
  '"selected":0' "$(row '~~~~~~TATh#[D]T~~~u~~~~~~~~')"

# The note from the hero makes her blush.
cmd "key ENTER"
cmd "tick"
check "note" '"speech":"«Зажги маяк, ты самая смелая! Т.»"'
cmd "tick 42"
check "blush" '"state":"STATE_BLUSH","counter":40' '"speech":"Ой… Это он про меня."'
settle
check "note read" '"state":"STATE_IDLE"' '"line":-1' '"speech":""' '"inventory":["записка","свечка"]'

# Her walls answer with her own lines.
cmd "key LEFT"
cmd "tick"
check "fence" '"x":10,"y":10' '"speech":"Забор высокий, не перелезть."'
settle

# Step 1: she kicks the apple tree until the key falls, and jumps for joy.
walk UP 4
# Before the key is found the shed door sends her to the apple tree.
walk RIGHT 2
cmd "key UP"
cmd "tick"
check "no key yet" '"x":12,"y":6' '"speech":"Заперто. Тирва говорил, ключ на яблоне."'
settle
walk LEFT 2
walk LEFT 3
check "under the tree" '"x":7,"y":6'
cmd "key UP"
cmd "tick 53"
check "kick" '"state":"STATE_KICK","counter":5' '"speech":"Высоко. А если стукнуть по стволу?"'
cmd "tick 5"
check "bang" '"state":"STATE_KICK"' '"speech":"Бум!"'
cmd "tick 13"
check "key taken" '"state":"STATE_ACQUIRE","counter":10' '"inventory":["записка","свечка","ключ"]' \
  '"selected":2' "$(row '~~~~~~TaTh#[K]T~~~u~~~~~~~~')"
cmd "tick 31"
check "jump" '"state":"STATE_JUMP","counter":5' '"speech":"Ключ от сарая!"'
settle
check "apple too" '"inventory":["записка","свечка","ключ","яблоко"]' '"selected":3' '"line":-1'

# Step 2: the shed door, locked until the key is used on the doorstep; with
# the key in hand it says so.
walk RIGHT 5
cmd "key UP"
cmd "tick"
check "locked" '"x":12,"y":6' '"speech":"Заперто. Ключ у меня, сейчас отопру!"'
settle
cmd "key LBRACKET"
cmd "key ENTER"
settle
check "door open" '"inventory":["записка","свечка","яблоко"]' '"selected":2' \
  "$(row '~~~~~~TaTh#[O]T~~~u~~~~~~~~')"

# Step 3: the planks.
cmd "key UP"
settle
check "planks" '"inventory":["записка","свечка","яблоко","доски"]' '"selected":3' \
  "$(row '~~~~~~TaTh#[E]T~~~u~~~~~~~~')"

# Step 4: the bridge, and across it.
walk RIGHT 2
walk DOWN
cmd "key ENTER"
settle
check "bridge" '"inventory":["записка","свечка","яблоко"]' '"selected":2' \
  "$(row '~~~~~~T.Z:...:M=-.l.~~~~~~~')"
cmd "key RIGHT"
cmd "tick 12"  # the creaking plank: its speech, then its ten-tick walk
walk RIGHT 3
check "at the lighthouse" '"x":18,"y":7' '"line":-1'

# Step 5: her candle lights the lamp; she blushes when the boat comes; the end.
cmd "key LBRACKET"
check "candle selected" '"selected":1'
cmd "key ENTER"
cmd "tick 23"
check "lamp lit" "$(row '~~~~~~TaTh#[E]T~~~U~~~~~~~~')" '"inventory":["записка","яблоко"]'
cmd "tick 63"
check "boat" "$(row '~~~~~~T.Z:...:M=-.l.b~~~~~~')"
cmd "tick 38"
check "blush at the end" '"state":"STATE_BLUSH","counter":40' '"speech":"Тирва машет мне шапкой…"'
cmd "tick 39"
check "not yet the end" '"state":"STATE_BLUSH","counter":1'
cmd "tick"
check "end" '"state":"STATE_END"' '"speech":"Тирва машет мне шапкой…"'
cmd "key UP"
cmd "tick 20"
check "end stays" '"state":"STATE_END"' '"x":18,"y":7'

pt_run
echo "demo played to its end as the friend"
