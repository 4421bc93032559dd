# A fresh clone of the repository where a new user's checkout is likely to
# sit: inside a folder only its owner may enter (as `mktemp -d` makes it, and
# as Debian makes home folders), on a path with spaces and Cyrillic letters.
# Sourced, not run:
#
#   source "$(dirname "${BASH_SOURCE[0]}")/lib/clone.bash"
#   make_clone "$src" || { echo "SKIP: $clone_skip"; exit 0; }
#   ... "$clone" ...   # removed when the script exits (clone_cleanup)
#
# The clone holds what is committed: uncommitted changes of the checkout the
# tests run from are not in it.

# make_clone SRC: clones SRC's repository to $clone, under the private
# folder $clone_root. Returns 1 with $clone_skip set where SRC is no git
# checkout or git is missing.
make_clone() {
  local src=$1
  clone_skip=""
  if ! command -v git >/dev/null 2>&1; then
    clone_skip="git is not installed"
    return 1
  fi
  if ! git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    clone_skip="$src is not a git checkout"
    return 1
  fi
  clone_root=$(mktemp -d)
  chmod 700 "$clone_root"
  clone="$clone_root/папка с пробелами/tirva — копия"
  mkdir -p "$(dirname "$clone")"
  git clone -q --no-hardlinks "$src" "$clone"
  # The commit the tests run from, also when it is not a branch's tip.
  git -C "$clone" checkout -q --detach "$(git -C "$src" rev-parse HEAD)"
}

# clone_copy_build BUILD: copies what the end-to-end tests take from a
# native build into $clone/build: the program, the demo's game folder, the
# version, the demo level made from its UTF-8 source, the manual page and
# the icon (the folder package takes those two).
clone_copy_build() {
  local build=$1 part
  mkdir -p "$clone/build"
  cp -- "$build/tirva" "$clone/build/tirva"
  for part in game version.txt demo/level.from_utf8.txt man icons; do
    if [ -e "$build/$part" ]; then
      mkdir -p "$(dirname "$clone/build/$part")"
      cp -R -- "$build/$part" "$clone/build/$part"
    fi
  done
}

clone_cleanup() {
  [ -n "${clone_root:-}" ] && rm -rf "$clone_root"
}
