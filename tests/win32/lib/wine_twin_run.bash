# Sourced by the twin runners (twin.sh, person_twin.sh) and the start-box
# test: runs of tirva.exe under Wine with Wine's own error lines kept apart.
#
# wine_twin_run OUT ERR INPUT ARGS...: runs "$TWIN_EXE" ARGS with INPUT as
# its standard input, its standard output in OUT and its standard error in
# ERR, and sets wine_status. Wine's own error lines (WINEDEBUG's err
# channel, "0123:err:..." or "err:...") are kept out of ERR, in ERR.wine,
# so that the program's standard error is compared alone.
#
# Our program never ends with a failure without saying why; a run that
# ended with a status other than 0 and wrote nothing at all, while Wine
# logged errors of its own (beyond those every run without a display logs),
# is Wine's failure, not the program's. That run
# is said on standard error of the test (with Wine's lines as the evidence)
# and made once more. A silent failure without a word from Wine is left as
# it is, for the comparison to report.
# split_wine_errors ALL ERR WINE: the standard error ALL of a run made with
# WINEDEBUG=-all,err+all, parted into the program's own lines (ERR) and
# Wine's err lines (WINE); ALL is removed. Parted only when Wine said
# something: the program's bytes are otherwise kept exactly (grep would end
# a last line that has no line end).
split_wine_errors() {
  local all=$1 err=$2 wine=$3
  if grep -a -q -E '^([0-9a-f]{4}:)?err:' "$all"; then
    grep -a -E '^([0-9a-f]{4}:)?err:' "$all" >"$wine"
    grep -a -v -E '^([0-9a-f]{4}:)?err:' "$all" >"$err"
    rm -f "$all"
  else
    mv -f "$all" "$err"
    : >"$wine"
  fi
}

wine_twin_run() {
  local out=$1 err=$2 input=$3 attempt evidence
  shift 3
  for attempt in 1 2; do
    WINEDEBUG=-all,err+all timeout 300 wine "$TWIN_EXE" "$@" <"$input" >"$out" 2>"$err.all"
    wine_status=$?
    split_wine_errors "$err.all" "$err" "$err.wine"
    # Every run without a display logs that Wine's desktop process could
    # not make its windows; that says nothing about the run.
    evidence=$(grep -a -v -E ':err:(winediag:nodrv_CreateWindow|systray:initialize_systray) ' "$err.wine" | head -c 600 | tr '\n' '|')
    if [ "$wine_status" -ne 0 ] && [ ! -s "$out" ] && [ ! -s "$err" ] && [ -n "$evidence" ] && [ "$attempt" -eq 1 ]; then
      echo "wine_twin_run: tirva.exe ended with status $wine_status and wrote nothing, while Wine logged: $evidence; Wine's failure, not the program's: running again" >&2
      continue
    fi
    return 0
  done
}
