#!/usr/bin/env bash
# A file the program cannot write is named with the system's reason: a
# folder that is not there, a full disk (/dev/full), for the map picture,
# the explorer's solution and the window's record (which fails before any
# window opens). --map writes PNG or BMP as its name says and refuses any
# other name as a usage error, writing nothing.
# Arguments: tirva binary, source dir, build dir.
set -uo pipefail
tirva=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
build=$(cd "$3" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/lib/report.bash" counting
game=$build/game

# run NAME ARGS...: leaves $status and $work/NAME.err.
run() {
  local name=$1
  shift
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER LC_ALL=C.UTF-8 timeout 120 "$tirva" "$@" \
    </dev/null >"$work/$name.out" 2>"$work/$name.err")
  status=$?
}
# said NAME LINE: standard error of NAME holds LINE, whole.
said() {
  grep -q -x -F -- "$2" "$work/$1.err" || fail "$1: stderr is not '$2' but: $(cat "$work/$1.err")"
}

run map-nowhere --map "$work/нет/map.png" --data "$game"
[ "$status" -eq 1 ] || fail "map into a missing folder: status $status"
said map-nowhere "tirva: cannot write the map picture '$work/нет/map.png': No such file or directory"

run solution-full --explore --character hero --solution /dev/full --data "$game"
[ "$status" -eq 1 ] || fail "solution to a full disk: status $status"
said solution-full "tirva: cannot write the solution to '/dev/full': No space left on device."

run solution-nowhere --explore --character hero --solution "$work/нет/s.txt" --data "$game"
said solution-nowhere "tirva: cannot write the solution to '$work/нет/s.txt': No such file or directory."

run record-nowhere --record "нет/rec.txt" --data "$game"
[ "$status" -eq 2 ] || fail "record into a missing folder: status $status"
said record-nowhere "tirva: cannot write the record '$work/нет/rec.txt': No such file or directory."
grep -q "cannot open a window" "$work/record-nowhere.err" && fail "the record was opened after the window"

# --- the map's kinds ----------------------------------------------------------
for name in map.png MAP.PNG map.bmp; do
  run "kind-$name" --map "$work/$name" --data "$game"
  [ "$status" -eq 0 ] || fail "--map $name: status $status: $(cat "$work/kind-$name.err")"
done
[ "$(head -c 8 "$work/map.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "map.png is no PNG"
[ "$(head -c 2 "$work/map.bmp")" = BM ] || fail "map.bmp is no BMP"
for name in map.jpg map out.png.txt; do
  run "refused-$name" --map "$work/$name" --data "$game"
  [ "$status" -eq 2 ] || fail "--map $name: status $status, not 2 (usage)"
  grep -q -F "tirva: --map writes a PNG (.png) or a BMP (.bmp) picture, not '$work/$name'" "$work/refused-$name.err" ||
    fail "--map $name: $(cat "$work/refused-$name.err")"
  [ -e "$work/$name" ] && fail "--map $name wrote a file"
done

finish "files that cannot be written are named with the system's reason; --map writes what its name says or refuses"
