#!/usr/bin/env bash
# Makes the Wine prefix the Windows tests run in, once: `wineboot --init`
# writes a fresh C: drive and registry there (a few seconds). A prefix that
# is already complete is left as it is. Argument: the prefix folder.
set -euo pipefail
prefix=$1
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ -f "$prefix/system.reg" ] && [ -d "$prefix/drive_c/windows" ]; then
  echo "Wine prefix $prefix is ready"
  exit 0
fi
command -v wineboot >/dev/null || { echo "FAIL: wineboot is not installed (scripts/build-windows.sh installs it)"; exit 1; }
mkdir -p "$prefix"
wineboot --init >/dev/null 2>&1
# The server stays a few seconds after the last program; wait for the
# registry to be written out.
wineserver -w
[ -f "$prefix/system.reg" ] || { echo "FAIL: wineboot made no prefix in $prefix"; exit 1; }
echo "Wine prefix $prefix made"
