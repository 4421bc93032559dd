# Shared by the end-to-end scripts: failing, counting failures, the summary,
# checking output lines and writing a level file. Sourced, not run (the e2e
# runner takes only tests/e2e/*.sh):
#
#   source "$(dirname "${BASH_SOURCE[0]}")/lib/report.bash"           # fail stops at once
#   source "$(dirname "${BASH_SOURCE[0]}")/lib/report.bash" counting  # fail counts, finish reports

failures=0
if [ "${1:-}" = counting ]; then
  # fail MESSAGE: one check failed; the script goes on, and finish reports it.
  fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
  }
else
  # fail MESSAGE: the test fails here and now.
  fail() {
    echo "FAIL: $*" >&2
    exit 1
  }
fi

# finish SUMMARY: ends the script: status 1 with the number of failed checks
# when there were any, else PASS and the summary.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "PASS: $*"
}

# expect_line FILE N SUBSTRING...: line N of FILE holds every substring.
expect_line() {
  local file=$1 n=$2
  shift 2
  local line s
  line=$(sed -n "${n}p" "$file")
  for s in "$@"; do
    [[ "$line" == *"$s"* ]] || fail "line $n of $(basename "$file") lacks $s: $line"
  done
}

# write_level FILE: the level text on standard input, written in UTF-8 in
# the script, stored the way levels are: CP1251 with CR LF line ends.
write_level() {
  mkdir -p "$(dirname "$1")"
  iconv -f UTF-8 -t CP1251 | sed 's/$/\r/' >"$1"
}
