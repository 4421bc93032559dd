#!/usr/bin/env bash
# docs/levels.ru.md is docs/levels.md in Russian: the same sections in the
# same order, the same tables (row for row), the same examples (every code
# block byte for byte), and each links the other.
# Arguments: tirva binary, source dir, build dir.
set -uo pipefail
src=$2
source "$(dirname "${BASH_SOURCE[0]}")/lib/report.bash" counting
en=$src/docs/levels.md ru=$src/docs/levels.ru.md
[ -f "$ru" ] || { fail "no docs/levels.ru.md"; finish x; }

count() { grep -c "$1" "$2"; }
for what in '^## ' '^# ' '^|' '^- \*\*\|^\*\*'; do
  [ "$(count "$what" "$en")" -eq "$(count "$what" "$ru")" ] ||
    fail "lines matching '$what': $(count "$what" "$en") in levels.md, $(count "$what" "$ru") in levels.ru.md"
done
# The code blocks: the commands and what they print are the same (their
# comments are in the document's language).
blocks() { awk '/^```/{inside=!inside; next} inside' "$1" | sed 's/ *#.*$//'; }
diff <(blocks "$en") <(blocks "$ru") >/dev/null || fail "the code blocks differ:"$'\n'"$(diff <(blocks "$en") <(blocks "$ru"))"
# The tables' rows of picture files name the same files.
files() { grep -o '^| `[a-z_0-9]*\.bmp`' "$1"; }
diff <(files "$en") <(files "$ru") >/dev/null || fail "the tables name other files"
grep -q '(levels.ru.md)' "$en" || fail "levels.md does not link its Russian twin"
grep -q '(levels.md)' "$ru" || fail "levels.ru.md does not link levels.md"
finish "docs/levels.ru.md has the sections, tables and examples of docs/levels.md"
