#!/usr/bin/env bash
# Runs a Windows program under Wine for a test and tells Wine's own faults
# from ours. When a thread crashes, Wine's debugger prints the process's
# threads and marks the one that faulted with "<==", by name: a thread that
# Wine itself started (its name begins "wine_", as the XInput DLL's
# wine_xinput_hid_update does) is no thread of ours, since our code starts
# none. Such a run is said to be Wine's fault, with the evidence, and run
# again (twice at most); any other crash fails, even where the program's
# status hid it.
#   wine_run.sh PROGRAM ARGS...
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for attempt in 1 2 3; do
  wine "$@" >"$log" 2>&1
  status=$?
  cat "$log"
  grep -q '^Unhandled exception: ' "$log" || exit $status
  thread=$(sed -n 's/^[[:space:]]*[0-9a-f]\{8\}[[:space:]]\{1,\}[0-9]\{1,\}[[:space:]]\{1,\}<== *//p' "$log" | head -n1)
  echo "wine_run: attempt $attempt crashed in the thread '${thread:-without a name}': $(grep -m1 '^Unhandled exception: ' "$log")"
  case "$thread" in
    wine_*) echo "wine_run: that thread is Wine's own, not one of ours: Wine's fault; running again" ;;
    *) echo "wine_run: that thread is the program's: a crash of ours"; exit 1 ;;
  esac
done
echo "wine_run: Wine's own threads crashed three times in a row"
exit 1
