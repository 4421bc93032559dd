#!/usr/bin/env bash
# lib/twin.sh for runs whose output is read by a person: tirva.exe writes
# the paths it prints for a person (--check, --explore, --map, usage and
# help) with backslashes, where the native build writes slashes, and that is
# the one difference allowed. Headless runs, whose output tools compare
# byte for byte, go to lib/twin.sh as they are. Any other run is made by
# both binaries here, with the same arguments, standard input and folder;
# their exit status, standard output and standard error must be the same
# once every backslash reads as a slash (in both outputs, so a level's own
# ".\images\x.bmp" stays equal), and each file they write (--map,
# --solution) the same bytes. The result goes to $TWIN_LOG as lib/twin.sh
# writes it, and the native run's output and status are passed on.
# Environment: as lib/twin.sh (TWIN_EXE, TWIN_NATIVE, TWIN_LOG, TWIN_WORK).
set -uo pipefail

# As lib/twin.sh: Wine refuses a prefix that belongs to another user (a
# test that switched user runs a copy of this script, without lib/ beside
# it), who may not even see the prefix; that user gets the native binary.
if [ "$(stat -c %u "${WINEPREFIX:?}" 2>/dev/null)" != "$(id -u)" ]; then
  exec "$TWIN_NATIVE" "$@"
fi
for a in "$@"; do
  [ "$a" = --headless ] && exec bash "$(dirname "${BASH_SOURCE[0]}")/lib/twin.sh" "$@"
done

source "$(dirname "${BASH_SOURCE[0]}")/lib/wine_twin_run.bash"
work=$(mktemp -d "${TWIN_WORK:?}/person.XXXXXX")
trap 'rm -rf "$work"' EXIT
if [ -t 0 ]; then
  : >"$work/in"
else
  head -c $((64 << 20)) >"$work/in"
fi

outputs=()
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[$i]}" in
    --map | --solution) outputs+=("${args[$((i + 1))]:-}") ;;
  esac
done

for ((i = 0; i < ${#outputs[@]}; i++)); do
  [ -n "${outputs[$i]}" ] && rm -f -- "${outputs[$i]}"
done
mkdir -p "$work/files"
wine_twin_run "$work/wine.out" "$work/wine.err" "$work/in" "$@"
for ((i = 0; i < ${#outputs[@]}; i++)); do
  if [ -n "${outputs[$i]}" ] && [ -f "${outputs[$i]}" ]; then
    mv -f -- "${outputs[$i]}" "$work/files/$i"
  fi
done
"$TWIN_NATIVE" "$@" <"$work/in" >"$work/native.out" 2>"$work/native.err"
native_status=$?

differences=()
[ "$wine_status" -eq "$native_status" ] ||
  differences+=("exit status: tirva.exe $wine_status, native $native_status")
[ "$wine_status" -eq "$native_status" ] || [ ! -s "$work/wine.err.wine" ] ||
  differences+=("Wine logged: $(head -c 600 "$work/wine.err.wine" | tr '\n' '|')")
for stream in out err; do
  tr '\\' '/' <"$work/wine.$stream" >"$work/wine.$stream.slashes"
  tr '\\' '/' <"$work/native.$stream" >"$work/native.$stream.slashes"
  cmp -s "$work/wine.$stream.slashes" "$work/native.$stream.slashes" ||
    differences+=("standard $stream differs beyond the separators: tirva.exe said '$(head -c 300 "$work/wine.$stream")', native '$(head -c 300 "$work/native.$stream")'")
done
compared_files=0
for ((i = 0; i < ${#outputs[@]}; i++)); do
  target=${outputs[$i]}
  [ -n "$target" ] || continue
  if [ -f "$target" ] && [ -f "$work/files/$i" ]; then
    if cmp -s "$target" "$work/files/$i"; then
      compared_files=$((compared_files + 1))
    else
      differences+=("file $target differs: $(cmp "$target" "$work/files/$i" 2>&1 | head -n1)")
    fi
  elif [ -f "$target" ]; then
    differences+=("file $target: only the native run wrote it")
  elif [ -f "$work/files/$i" ]; then
    differences+=("file $target: only tirva.exe wrote it")
  fi
done
{
  if [ ${#differences[@]} -eq 0 ]; then
    echo "same: status $native_status, $(wc -c <"$work/native.out") bytes out, $(wc -c <"$work/native.err") bytes err, $compared_files files: run $*"
  else
    echo "DIFFERENT: run $*"
    for d in "${differences[@]}"; do echo "  $d"; done
  fi
} >>"$TWIN_LOG"

cat "$work/native.out"
cat "$work/native.err" >&2
exit "$native_status"
