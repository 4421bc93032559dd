# Running the program as another user, for the checks that need a read or a
# write to really fail: root may do either whatever a file's modes say. The
# other user is 65534 (nobody), reached through setpriv, so only root can
# switch. That user cannot enter a checkout that sits in a folder only its
# owner may enter (a home folder, a `mktemp -d` folder), so what it runs is
# first copied into a folder everyone may read, and it never runs from the
# tree. Sourced, not run:
#
#   source "$(dirname "${BASH_SOURCE[0]}")/lib/other_user.bash"
#   if other_user_prepare "$work" "$tirva"; then
#     "${other_user_run[@]}" ARGS...
#   else
#     echo "SKIP: ... ($other_user_skip)"
#   fi

other_user_id=65534
as_other_user=(setpriv --reuid="$other_user_id" --regid="$other_user_id" --clear-groups)

# other_user_prepare FOLDER PROGRAM: copies PROGRAM into FOLDER/other-user/
# (FOLDER must be one the other user may enter) and sets other_user_run to
# the command that runs the copy as that user. The stand-in that runs the
# Windows build beside the native one (tests/win32/lib/twin.sh) runs only the
# native program $TWIN_NATIVE as another user, so that is copied too and
# handed to it. Returns 1 and sets other_user_skip to the reason where no
# other user can run it.
other_user_prepare() {
  local folder=$1 program=$2
  other_user_run=()
  other_user_skip=""
  if [ "$(id -u)" -ne 0 ]; then
    other_user_skip="not running as root, so there is no switching to user $other_user_id"
    return 1
  fi
  if ! command -v setpriv >/dev/null 2>&1; then
    other_user_skip="setpriv is not installed (util-linux)"
    return 1
  fi
  local bin="$folder/other-user"
  mkdir -p "$bin"
  cp -- "$program" "$bin/"
  chmod 755 "$bin" "$bin/$(basename -- "$program")"
  local copy="$bin/$(basename -- "$program")"
  other_user_run=("${as_other_user[@]}")
  if [ -n "${TWIN_NATIVE:-}" ] && [ -f "$TWIN_NATIVE" ]; then
    local native="$bin/native-$(basename -- "$TWIN_NATIVE")"
    cp -- "$TWIN_NATIVE" "$native"
    chmod 755 "$native"
    other_user_run+=(env TWIN_NATIVE="$native")
  fi
  other_user_run+=("$copy")
  if ! "${as_other_user[@]}" test -x "$copy"; then
    other_user_skip="user $other_user_id cannot reach $bin (a folder on the way is closed to others)"
    other_user_run=()
    return 1
  fi
  return 0
}
