#!/usr/bin/env bash
# The command line speaks the user's language: --help, a usage error and a
# place to start from that is not on the map, in Russian under a Russian
# locale (LANG, or LC_MESSAGES over LANG) and in English under "C" or a
# language tirva does not speak. Option names, values and the usage's
# forms are the same in both.
# Arguments: tirva binary, source dir, build dir.
set -uo pipefail
tirva=$1
build=$3
source "$(dirname "${BASH_SOURCE[0]}")/lib/report.bash" counting
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run NAME WANT_STATUS VAR=VALUE... -- ARGS...: stdout to NAME.out, stderr to
# NAME.err, with only the locale's variables given.
run() {
  local name=$1 want=$2
  shift 2
  local vars=()
  while [ "$1" != -- ]; do vars+=("$1"); shift; done
  shift
  env -u LC_ALL -u LC_MESSAGES -u LANG "${vars[@]}" "$tirva" "$@" >"$work/$name.out" 2>"$work/$name.err"
  local status=$?
  [ "$status" -eq "$want" ] || fail "$name: status $status, wanted $want ($(head -n2 "$work/$name.err"))"
}

# --- --help -------------------------------------------------------------------
run help_ru 0 LANG=ru_RU.UTF-8 -- --help
run help_c 0 LANG=C -- --help
run help_de 0 LANG=de_DE.UTF-8 -- --help
run help_messages 0 LANG=C LC_MESSAGES=ru_RU.UTF-8 -- --help
expect_line "$work/help_ru.out" 1 "использование: tirva [--data DIR]"
expect_line "$work/help_c.out" 1 "usage: tirva [--data DIR]"
cmp -s "$work/help_c.out" "$work/help_de.out" || fail "--help under de_DE is not the English one"
cmp -s "$work/help_ru.out" "$work/help_messages.out" || fail "--help under LC_MESSAGES=ru_RU is not the Russian one"
for heading in "Игра (по умолчанию; во весь экран):" "Без окна:" "Авторам уровней:" "Клавиши в окне:"; do
  grep -qxF "$heading" "$work/help_ru.out" || fail "the Russian --help has no heading '$heading'"
done
for heading in "Playing (the default; full screen):" "Without a window:" "Level authors:" "Keys in the window:"; do
  grep -qxF "$heading" "$work/help_c.out" || fail "the English --help has no heading '$heading'"
  grep -qF "$heading" "$work/help_ru.out" && fail "the Russian --help still says '$heading'"
done
# Every option has its line in both, and --check's format stays as the
# checker writes it.
for option in --data --window --zoom --record --start --at --holding --watch --headless --size --script \
  --check --explore --solution --max-states --map --character --scale --explain --help --version; do
  grep -qE "^  (-h, )?$option( |$)" "$work/help_ru.out" || fail "the Russian --help has no line for $option"
done
grep -qF "FILE:LINE:" "$work/help_ru.out" && grep -qF "error|warning: TEXT" "$work/help_ru.out" ||
  fail "the Russian --help changed --check's line format"
# The usage's forms, past their first word, are the English ones.
diff <(sed -n '1,/--version$/p' "$work/help_c.out" | sed -E '1s/^usage: +//; s/^ +//') \
  <(sed -n '1,/--version$/p' "$work/help_ru.out" | sed -E '1s/^использование: +//; s/^ +//') >"$work/forms.diff" ||
  fail "the usage's forms differ between the languages: $(cat "$work/forms.diff")"

# --- a usage error --------------------------------------------------------------
run bad_ru 2 LANG=ru_RU.UTF-8 -- --frobnicate
run bad_c 2 LANG=C -- --frobnicate
expect_line "$work/bad_ru.err" 1 "tirva: неизвестный параметр «--frobnicate»"
expect_line "$work/bad_ru.err" 2 "использование: tirva "
expect_line "$work/bad_c.err" 1 "tirva: unknown option '--frobnicate'"
expect_line "$work/bad_c.err" 2 "usage: tirva "
[ -s "$work/bad_ru.out" ] && fail "a usage error wrote to standard output"
run combo_ru 2 LANG=ru_RU.UTF-8 -- --check --scale 2
expect_line "$work/combo_ru.err" 1 "tirva: --scale работает только с --map"
run combo_c 2 LANG=C -- --check --scale 2
expect_line "$work/combo_c.err" 1 "tirva: --scale needs --map"

# --- a place off the map (the game's own check of --at) ------------------------
run off_ru 2 LANG=ru_RU.UTF-8 -- --headless --data "$build/game" --start hero --at 0,999 --script /dev/null
expect_line "$work/off_ru.err" 1 "tirva: столбец 0, строка 999 — вне карты: её строки от 0 до "
run off_c 2 LANG=C -- --headless --data "$build/game" --start hero --at 0,999 --script /dev/null
expect_line "$work/off_c.err" 1 "tirva: column 0, row 999 is off the map: its rows are 0 to "

finish "--help, a usage error and a place off the map speak the locale's language (Russian or English)"
