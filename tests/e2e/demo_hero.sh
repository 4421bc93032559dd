#!/usr/bin/env bash
# Plays the bundled demo as the hero, from the poster to the end screen,
# through the headless driver, and checks the state at every step of the
# puzzle: the key from the apple tree, the shed, the planks, the bridge and
# the lighthouse. Arguments: the tirva binary, the source and the build folder.
set -euo pipefail
tirva=$1 src=$2 build=$3
. "$src/demo/playthrough.bash"
pt_init "$tirva" "$build/game"
pt_check_game "$src" "$build"
pt_check_dump '"caption":"Отпереть"' '"caption":"Построить мост"' '"caption":"Зажечь маяк"' \
  '"name":"спички"' '"caption":"Потрясти"' '"caption":"Съесть"'

cmd "key ENTER"  # poster -> choice
cmd "key ENTER"  # the hero is the choice's default
check "start" '"state":"STATE_IDLE"' '"x":10,"y":7' '"character":0' '"inventory":["спички"]' \
  '"selected":0' "$(row '~~~~~~TATh#[D]T~~~u~~~~~~~~')"

# The matches' own action: a rattle.
cmd "key ENTER"
cmd "tick"
check "matches" '"line":1' '"speech":"Тр-тр! Полный коробок спичек."'
settle

# Before the key is found the shed door sends the hero to the apple tree.
walk RIGHT 2
walk UP
cmd "key UP"
cmd "tick"
check "no key yet" '"x":12,"y":6' '"speech":"Заперто. Дед вешает ключ на яблоню."'
settle
walk DOWN
walk LEFT 2
check "back at the start" '"x":10,"y":7' '"state":"STATE_IDLE"'

# The sign by the house tells the story; the bump does not move the hero.
walk LEFT
cmd "key LEFT"
cmd "tick"
check "sign" '"x":9,"y":7' '"dx":-1' '"speech":"«Ушёл рыбачить. Вернусь к ночи. Дед»"'
settle
check "sign read" '"state":"STATE_IDLE"' '"line":-1' '"speech":""' '"x":9,"y":7'

# Step 1: the key on the apple tree. The hero jumps for it.
walk UP
walk LEFT 2
check "under the tree" '"x":7,"y":6'
cmd "key UP"
cmd "tick 53"
check "jump" '"state":"STATE_JUMP","counter":5' '"speech":"Высоко… Попробую допрыгнуть."'
cmd "tick 12"
check "key taken" '"state":"STATE_ACQUIRE","counter":10' '"inventory":["спички","ключ"]' '"selected":1' \
  "$(row '~~~~~~TaTh#[K]T~~~u~~~~~~~~')" '"x":7,"y":6'
settle
check "apple too" '"state":"STATE_IDLE"' '"inventory":["спички","ключ","яблоко"]' '"selected":2'

# Step 2: the shed door is locked, and now says how to open it: the key
# opens it from the doorstep.
walk RIGHT 5
cmd "key UP"
cmd "tick"
check "locked" '"x":12,"y":6' '"speech":"Заперто. Выберу ключ и отопру."'
settle
cmd "key LBRACKET"
check "key selected" '"selected":1'
cmd "key ENTER"
settle
check "door open" '"inventory":["спички","яблоко"]' "$(row '~~~~~~TaTh#[O]T~~~u~~~~~~~~')" '"line":-1'

# Step 3: the planks inside.
cmd "key UP"
settle
check "planks" '"inventory":["спички","яблоко","доски"]' '"selected":2' \
  "$(row '~~~~~~TaTh#[E]T~~~u~~~~~~~~')" '"x":12,"y":6'

# Step 4: the planks make a bridge from the bank.
walk RIGHT 2
walk DOWN
check "on the bank" '"x":14,"y":7' '"selected":2'
cmd "key ENTER"
settle
check "bridge" '"inventory":["спички","яблоко"]' '"selected":1' "$(row '~~~~~~T.Z:...:M=-.l.~~~~~~~')"

# The first plank creaks and carries the hero onto it.
cmd "key RIGHT"
cmd "tick"
check "creak" '"state":"STATE_IDLE"' '"speech":"Скрип-скрип…"' '"x":14'
cmd "tick"
check "onto the plank" '"state":"STATE_WALK","counter":256' '"x":14'
cmd "tick 10"
check "on the plank" '"state":"STATE_IDLE"' '"x":15,"y":7' '"line":-1' '"speech":""'
walk RIGHT 3
check "at the lighthouse" '"x":18,"y":7'

# The apple's own action: eaten, it leaves the inventory.
cmd "key ENTER"
settle
check "apple eaten" '"inventory":["спички"]' '"selected":0'

# Step 5: the matches light the lamp, the boat comes home, the end.
cmd "key ENTER"
cmd "tick 17"
check "match struck" '"speech":"Чирк!"' "$(row '~~~~~~TaTh#[E]T~~~u~~~~~~~~')"
cmd "tick"
check "lamp lit" "$(row '~~~~~~TaTh#[E]T~~~U~~~~~~~~')" '"inventory":[]' '"selected":-1'
settle
check "end" '"state":"STATE_END"' "$(row '~~~~~~T.Z:...:M=-.l.b~~~~~~')" \
  '"speech":"Деда, это я зажёг маяк!"'
cmd "key LEFT"
cmd "key ENTER"
cmd "tick 20"
check "end stays" '"state":"STATE_END"' '"x":18,"y":7'

pt_run
echo "demo played to its end as the hero"
