#!/usr/bin/env bash
# A stand-in for the tirva binary that runs two: tirva.exe under Wine and the
# native tirva, with the same arguments, the same standard input and the same
# working folder, one after the other. It then passes the native run's
# output and exit status on, so an end-to-end test written for the native
# binary runs unchanged with this in its place, and it writes to $TWIN_LOG
# every way the two runs differed: exit status, standard output, standard
# error, and each file the run wrote (the script's `shot` files, --record,
# --map, --solution), byte for byte.
#
# Environment: TWIN_EXE (tirva.exe), TWIN_NATIVE (the native tirva),
# TWIN_LOG (the report, appended to), TWIN_WORK (a scratch folder; the
# scripts the runs read are kept there as script.N for the caller).
set -uo pipefail

# Wine refuses a prefix that belongs to another user: a test that switched
# user (to check unreadable files) gets the native binary alone; it could not
# write the report either. That user may not even see the prefix, when the
# build sits in a folder closed to others.
if [ "$(stat -c %u "${WINEPREFIX:?}" 2>/dev/null)" != "$(id -u)" ]; then
  exec "$TWIN_NATIVE" "$@"
fi

source "$(dirname "${BASH_SOURCE[0]}")/wine_twin_run.bash"
work=$(mktemp -d "${TWIN_WORK:?}/run.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The runs' common input: standard input read once (bounded: an endless
# input would never end the copy), unless it is a terminal.
if [ -t 0 ]; then
  : >"$work/in"
else
  head -c $((64 << 20)) >"$work/in"
fi


# The script the run reads, and the files the run writes.
script=""
outputs=()
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[$i]}" in
    --script) script=${args[$((i + 1))]:-} ;;
    --record | --map | --solution) outputs+=("${args[$((i + 1))]:-}") ;;
  esac
done
headless=0
for a in "$@"; do [ "$a" = "--headless" ] && headless=1; done
if [ $headless -eq 1 ]; then
  if [ -z "$script" ] || [ "$script" = "-" ]; then script="$work/in"; fi
  if [ -f "$script" ]; then
    n=$(find "$TWIN_WORK" -maxdepth 1 -name 'script.*' | wc -l)
    head -c $((64 << 20)) "$script" >"$TWIN_WORK/script.$n" 2>/dev/null
    printf '%s\n' "$@" >"$TWIN_WORK/script.$n.args"
    while IFS= read -r target; do
      outputs+=("$target")
    done < <(head -c $((64 << 20)) "$script" | tr -d '\r' |
             sed -n 's/^[[:space:]]*shot[[:space:]]\{1,\}\([^[:space:]].*[^[:space:]]\|[^[:space:]]\)[[:space:]]*$/\1/p' |
             head -n 1000)
  fi
fi

# run_pair NAME INPUT ARGS...: the Wine run, then the native run, of the same
# command; the files in `outputs` that the Wine run wrote are moved aside
# before the native run writes them afresh where the test expects them.
# Leaves NAME.{wine,native}.{out,err}, the two statuses and the differences.
run_pair() {
  local name=$1 input=$2 i
  shift 2
  for ((i = 0; i < ${#outputs[@]}; i++)); do
    [ -n "${outputs[$i]}" ] && rm -f -- "${outputs[$i]}"
  done
  mkdir -p "$work/$name.files"
  wine_twin_run "$work/$name.wine.out" "$work/$name.wine.err" "$input" "$@"
  for ((i = 0; i < ${#outputs[@]}; i++)); do
    if [ -n "${outputs[$i]}" ] && [ -f "${outputs[$i]}" ]; then
      mv -f -- "${outputs[$i]}" "$work/$name.files/$i"
    fi
  done
  "$TWIN_NATIVE" "$@" <"$input" >"$work/$name.native.out" 2>"$work/$name.native.err"
  native_status=$?

  differences=()
  [ "$wine_status" -eq "$native_status" ] ||
    differences+=("exit status: tirva.exe $wine_status, native $native_status")
  [ "$wine_status" -eq "$native_status" ] || [ ! -s "$work/$name.wine.err.wine" ] ||
    differences+=("Wine logged: $(head -c 600 "$work/$name.wine.err.wine" | tr '\n' '|')")
  cmp -s "$work/$name.wine.out" "$work/$name.native.out" ||
    differences+=("standard output differs: $(cmp "$work/$name.wine.out" "$work/$name.native.out" 2>&1 | head -n1)")
  cmp -s "$work/$name.wine.err" "$work/$name.native.err" ||
    differences+=("standard error differs: tirva.exe said '$(head -c 300 "$work/$name.wine.err")', native '$(head -c 300 "$work/$name.native.err")'")
  compared_files=0
  local target
  for ((i = 0; i < ${#outputs[@]}; i++)); do
    target=${outputs[$i]}
    [ -n "$target" ] || continue
    if [ -f "$target" ] && [ -f "$work/$name.files/$i" ]; then
      if cmp -s "$target" "$work/$name.files/$i"; then
        compared_files=$((compared_files + 1))
      else
        differences+=("file $target differs: $(cmp "$target" "$work/$name.files/$i" 2>&1 | head -n1)")
      fi
    elif [ -f "$target" ]; then
      differences+=("file $target: only the native run wrote it")
    elif [ -f "$work/$name.files/$i" ]; then
      differences+=("file $target: only tirva.exe wrote it")
    fi
  done
  {
    if [ ${#differences[@]} -eq 0 ]; then
      echo "same: status $native_status, $(wc -c <"$work/$name.native.out") bytes out, $(wc -c <"$work/$name.native.err") bytes err, $compared_files files: $name $*"
    else
      echo "DIFFERENT: $name $*"
      for d in "${differences[@]}"; do echo "  $d"; done
    fi
  } >>"$TWIN_LOG"
}

run_pair run "$work/in" "$@"
status=$native_status

# With TWIN_SHOTS=1 a headless run that succeeded is played once more by
# both, with a BMP shot after every few `state` lines and at the end, so
# the frames along the way are compared too. The test sees nothing of it.
if [ "${TWIN_SHOTS:-0}" = 1 ] && [ $headless -eq 1 ] && [ $status -eq 0 ] && [ -f "$script" ]; then
  shots="$work/shots"
  mkdir -p "$shots"
  # About two dozen shots per run at most: each is a whole frame, twice.
  states=$(grep -c -E '^[[:space:]]*state[[:space:]]*$' <(tr -d '\r' <"$script"))
  every=$(((states + 23) / 24))
  [ $every -ge 4 ] || every=4
  awk -v dir="$shots" -v every="$every" '
    # The run'"'"'s own shots were compared already; the replay takes only its own.
    /^[[:space:]]*shot[[:space:]]/ { print "# shot"; next }
    { print }
    /^[[:space:]]*state[[:space:]\r]*$/ { if (n++ % every == 0) printf "shot %s/%03d.bmp\n", dir, n }
    END { printf "\nshot %s/end.bmp\n", dir }' "$script" >"$work/shots.script"
  outputs=()
  while IFS= read -r target; do outputs+=("$target"); done < <(sed -n 's/^shot //p' "$work/shots.script")
  # The same arguments, reading the script with the shots from stdin.
  shot_args=()
  for ((i = 0; i < ${#args[@]}; i++)); do
    if [ "${args[$i]}" = "--script" ]; then
      i=$((i + 1))
      continue
    fi
    shot_args+=("${args[$i]}")
  done
  run_pair shots "$work/shots.script" "${shot_args[@]}"
  for target in "${outputs[@]}"; do rm -f -- "$target"; done
fi

cat "$work/run.native.out"
cat "$work/run.native.err" >&2
exit "$status"
