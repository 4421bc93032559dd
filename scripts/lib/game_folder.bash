# Sourced by the release scripts. demo_is_plain NAME DIR: succeeds when the
# game folder DIR holds only regular files and folders of its own, with no
# control character in a name; otherwise says so (as NAME) with the first
# few it found, control characters shown, and fails. A link, whatever it
# points to, could ship a file from outside the game.
demo_is_plain() {
  local name=$1 dir=$2 odd
  # (sed reads to the end: under pipefail, head leaving early could kill find.)
  odd=$(find "$dir" -mindepth 1 \( ! -type f ! -type d \) -o -name '*[[:cntrl:]]*' | sed -n 1,5p)
  [ -z "$odd" ] && return 0
  echo "$name: the demo in $dir holds what is not a plain file or folder of its own:" >&2
  printf '%s\n' "$odd" | sed -n l >&2
  return 1
}
