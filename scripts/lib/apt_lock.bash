# apt-get that waits, a bounded time, for another package manager to finish
# instead of failing at once: an install started by hand, or the system's
# own daily update, holds dpkg's lock and the package lists' lock. dpkg's
# lock has apt's own timeout (DPkg::Lock::Timeout); the lists' lock, which
# `apt-get update` takes, has none (apt 2.6), so a refusal naming a lock is
# tried again every few seconds until the same bound has passed. Sourced:
#
#   source "$(dirname "${BASH_SOURCE[0]}")/lib/apt_lock.bash"
#   apt_get_waiting "${as_root[@]}" -- update -q
#
# TIRVA_APT_LOCK_WAIT sets the bound in seconds (default 900).

# apt_get_waiting [PREFIX...] -- ARGS...: runs PREFIX apt-get ARGS (PREFIX
# is sudo or nothing).
apt_get_waiting() {
  local -a prefix=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    prefix+=("$1")
    shift
  done
  shift
  local bound=${TIRVA_APT_LOCK_WAIT:-900} start=$SECONDS said=0 status err
  err=$(mktemp)
  while :; do
    status=0
    "${prefix[@]}" apt-get -o DPkg::Lock::Timeout="$bound" "$@" 2>"$err" || status=$?
    cat "$err" >&2
    if [ $status -ne 0 ] && grep -qE 'Could not get lock|Unable to lock' "$err" &&
        [ $((SECONDS - start)) -lt "$bound" ]; then
      if [ $said -eq 0 ]; then
        echo "apt-get: another package manager is running; waiting for it to finish (up to $bound s)" >&2
        said=1
      fi
      sleep 5
      continue
    fi
    if [ $status -ne 0 ] && [ $said -eq 1 ] && grep -qE 'Could not get lock|Unable to lock' "$err"; then
      echo "apt-get: gave up after $((SECONDS - start)) s: the package manager's lock is still held" >&2
    fi
    rm -f "$err"
    return $status
  done
}
