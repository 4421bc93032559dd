#!/usr/bin/env bash
# Hostile headless scripts and paths through the real binary: a script or a
# game folder that is missing, unreadable, a folder or a plain file; script
# lines of 20 MB, of NUL bytes and of binary junk; counts of a hundred
# digits. Each ends with the driver's own message and status, never a crash.
# Arguments: tirva binary, source dir, build dir.
set -euo pipefail
tirva=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
source "$(dirname "${BASH_SOURCE[0]}")/lib/report.bash"
source "$(dirname "${BASH_SOURCE[0]}")/lib/other_user.bash"

# run EXPECTED_STATUS STDERR_PATTERN ARGS... (stdin from $work/in)
run() {
  local expected=$1 pattern=$2
  shift 2
  set +e
  timeout 60 "$@" < "$work/in" > "$work/out" 2> "$work/err"
  local status=$?
  set -e
  [ $status -eq "$expected" ] || fail "$*: status $status, wanted $expected ($(head -c 300 "$work/err"))"
  if [ -n "$pattern" ]; then
    grep -qE "$pattern" "$work/err" || fail "$*: stderr lacks '$pattern': $(head -c 300 "$work/err")"
  fi
}

mkdir -p "$work/game/images" "$work/folder"
: > "$work/in"
echo state > "$work/script"
echo state > "$work/locked"
chmod 0 "$work/locked"

run 2 "cannot read script '$work/missing'" "$tirva" --headless --script "$work/missing"
run 2 "cannot enter game folder" "$tirva" --headless --data "$work/missing"
run 2 "cannot enter game folder" "$tirva" --headless --data "$work/script"
run 0 "" "$tirva" --headless --script /dev/null
# A script its reader may not read: as root, read as another user.
if [ "$(id -u)" -ne 0 ]; then
  run 2 "cannot read script" "$tirva" --headless --script "$work/locked"
elif other_user_prepare "$work" "$tirva"; then
  run 2 "cannot read script" "${other_user_run[@]}" --headless --script "$work/locked"
else
  echo "SKIP: an unreadable script ($other_user_skip)"
fi

# A folder given as the script would read as an empty script; it is refused
# like a missing one (set to 0 to only report it).
check_folder_script=1
set +e
"$tirva" --headless --script "$work/folder" < /dev/null > /dev/null 2> "$work/err"
status=$?
set -e
if [ $status -eq 2 ] && grep -q "cannot read script" "$work/err"; then
  echo "folder as script: refused"
elif [ $check_folder_script -eq 1 ]; then
  fail "a folder as the script gave status $status"
else
  echo "KNOWN FAULT (check disabled): a folder as the script runs as an empty script (status $status)"
fi

# Lines the driver cannot understand end the run with status 2 and the line
# number, however long or strange they are.
# A line of 20 MB is refused as too long, and a message never repeats more
# than a short piece of a bad word.
head -c $((20 << 20)) /dev/zero | tr '\0' 'x' > "$work/in"
run 2 "^script line 1: longer than" "$tirva" --headless
head -c 5000 /dev/zero | tr '\0' 'x' > "$work/in"
run 2 "^script line 1: unknown command 'x{60}\.\.\.'$" "$tirva" --headless
# An endless line (a device) ends the run instead of filling the memory.
set +e
timeout 20 "$tirva" --headless --script /dev/zero > /dev/null 2> "$work/err"
status=$?
set -e
[ $status -eq 2 ] && grep -q "longer than" "$work/err" || fail "/dev/zero as the script gave status $status"
{ echo state; head -c 1000 /dev/zero; echo; echo state; } > "$work/in"
run 2 "^script line 2: " "$tirva" --headless
[ "$(wc -l < "$work/out")" -eq 1 ] || fail "the run went on after a line of NUL bytes"
{ echo state; head -c 4096 /dev/urandom | tr -d '\n#' | tr -c '[:print:]' 'z'; echo; } > "$work/in"
run 2 "^script line 2: " "$tirva" --headless
printf 'tick %s\n' "$(printf '9%.0s' $(seq 100))" > "$work/in"
run 2 "^script line 1: bad count" "$tirva" --headless
printf 'key RIGHT %s\n' "$(printf '9%.0s' $(seq 100))" > "$work/in"
run 2 "^script line 1: bad count" "$tirva" --headless
printf 'size %s 10\n' "$(printf '9%.0s' $(seq 100))" > "$work/in"
run 2 "^script line 1: usage: size" "$tirva" --headless
printf 'key %s\n' "$(printf '9%.0s' $(seq 100))" > "$work/in"
run 2 "^script line 1: unknown key" "$tirva" --headless
# CR LF line ends, blank lines, comments, a last line without a line feed.
printf '# a comment\r\n\r\nstate\r\n   \r\ntick 2\r\nstate' > "$work/in"
run 0 "" "$tirva" --headless
[ "$(wc -l < "$work/out")" -eq 2 ] || fail "CR LF script: $(cat "$work/out")"
grep -q '"tick":3' "$work/out" || fail "CR LF script did not tick: $(cat "$work/out")"
echo ok
