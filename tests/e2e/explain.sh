#!/usr/bin/env bash
# tirva --explain through the real binary: a word of the level, in any
# letter case or in English, is described in the user's language with status
# 0; a word the language does not have gets the nearest ones and status 1;
# no word, or another option beside it, is a usage error (status 2).
# Arguments: tirva binary, source dir, build dir.
set -uo pipefail
tirva=$1
source "$(dirname "${BASH_SOURCE[0]}")/lib/report.bash" counting

# explain WANT_STATUS WANT_FIRST_LINE [VAR=VALUE...] -- ARGS...: the first
# line of standard output (status 0) or of standard error (otherwise).
explain() {
  local want=$1 first=$2
  shift 2
  local vars=()
  while [ "$1" != -- ]; do vars+=("$1"); shift; done
  shift
  local out err status
  out=$(env -u LANG -u LC_MESSAGES LC_ALL=C.UTF-8 "${vars[@]}" "$tirva" "$@" 2>/tmp/explain.$$)
  status=$?
  err=$(cat /tmp/explain.$$)
  rm -f /tmp/explain.$$
  [ "$status" -eq "$want" ] || fail "$*: status $status, wanted $want (stderr: $err)"
  local got
  if [ "$want" -eq 0 ]; then got=$(head -n1 <<<"$out"); else got=$(head -n1 <<<"$err"); fi
  [ "$got" = "$first" ] || fail "$*: first line '$got', wanted '$first'"
}

explain 0 'клетка (cell)' -- --explain клетка
explain 0 'клетка (cell)' -- --explain КЛЕТКА
explain 0 'сказать (say speak)' -- --explain say
explain 0 'изменитьрядом (changenear change-near setnear)' -- --explain changeNear
explain 0 'попытка пройти (try-walk step-on enter)' -- --explain 'попытка пройти'
explain 1 'tirva: "сказат" is no word of the level language; the nearest: сказать' -- --explain сказат
explain 1 'tirva: "xyzzy" is no word of the level language; nothing is near it; docs/levels.md lists every word' \
  -- --explain xyzzy
explain 1 'tirva: "сказат" — не слово языка уровня; ближайшие: сказать' LC_ALL=ru_RU.UTF-8 -- --explain сказат
explain 2 'tirva: option --explain needs a value' -- --explain
explain 2 'tirva: --explain needs a word of the level language' -- --explain ''
explain 2 'tirva: --explain takes no other option' -- --explain say --check
explain 2 'tirva: --explain takes no other option' -- --data . --explain say

# The whole description, in English and in Russian.
out=$(env LC_ALL=C.UTF-8 "$tirva" --explain ждать)
[ "$out" = 'ждать (wait pause)
  Waits before the next line of the script.
  Arguments: a number of ticks (of 50 ms); 15 without one
  Where: a line of an action'"'"'s script, in any letter case
  Example: ждать 20' ] || fail "--explain ждать in English: $out"
out=$(env LC_ALL= LANG=ru_RU.UTF-8 "$tirva" --explain wait)
grep -qx '  Ждёт перед следующей строкой скрипта.' <<<"$out" || fail "--explain wait in Russian: $out"
grep -qx '  Пример: ждать 20' <<<"$out" || fail "--explain wait in Russian: $out"
# The usage names it.
usage=$("$tirva" --explain 2>&1)
grep -qx '       tirva --explain WORD' <<<"$usage" || fail "the usage does not name --explain: $usage"
finish "--explain"
