#!/usr/bin/env bash
# scripts/package.sh refuses to start what it cannot finish honestly: a work
# tree with changes that are not committed (a modified file, a new file), a
# folder that is no git checkout, and a missing tool, which it names with the
# Debian package to install. Each refusal exits 1 before anything is built or
# written. Runs a copy of the scripts in a small repository of its own.
# Arguments: the tirva binary, the source and the build folder.
set -euo pipefail
src=$2

source "$(dirname "${BASH_SOURCE[0]}")/lib/report.bash"
command -v git >/dev/null 2>&1 || fail "git is missing: install the Debian package git"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The scripts a release runs have no pipeline whose reader can stop early
# (grep -q, head): under pipefail the writer, killed by SIGPIPE, fails a good
# release (dpkg-deb -c | grep -q failed that way on every clean clone).
for script in package.sh package-linux-folder.sh build-windows.sh build-web.sh notices.sh install-deps.sh; do
  early=$(grep -nE '\|[[:space:]]*(grep[[:space:]]+(-[a-zA-Z]*q|--quiet)|head)\b' "$src/scripts/$script" || true)
  [ -z "$early" ] || fail "scripts/$script pipes into a reader that stops early: $early"
done

repo=$work/repo
mkdir -p "$repo/scripts"
cp "$src/scripts/package.sh" "$src/scripts/install-deps.sh" "$repo/scripts/"
cp -R "$src/scripts/lib" "$repo/scripts/"
git -C "$repo" init -q
git -C "$repo" add -A
git -C "$repo" -c user.name=test -c user.email=test@example.invalid commit -qm "scripts"

# refuses DIR TEXT [PATH]: package.sh in DIR exits 1, says TEXT, writes nothing.
refuses() {
  local dir=$1 text=$2 path=${3:-$PATH} status=0
  (cd "$dir" && PATH=$path bash scripts/package.sh > "$work/out" 2> "$work/err") || status=$?
  [ $status -eq 1 ] || fail "package.sh ($text) exited $status: $(cat "$work/err")"
  grep -qF -- "$text" "$work/err" || fail "package.sh did not say '$text': $(cat "$work/err")"
  [ ! -e "$dir/dist" ] && [ ! -e "$dir/build-package" ] || fail "package.sh ($text) wrote dist/ or build-package/"
}

echo "a note" > "$repo/notes.txt"
refuses "$repo" "notes.txt"
grep -qF "not committed" "$work/err" || fail "the refusal does not say why: $(cat "$work/err")"
rm "$repo/notes.txt"
echo "# changed" >> "$repo/scripts/install-deps.sh"
refuses "$repo" "scripts/install-deps.sh"
git -C "$repo" checkout -q -- scripts/install-deps.sh

cp -R "$repo/scripts" "$work/plain"
mkdir -p "$work/loose"
mv "$work/plain" "$work/loose/scripts"
refuses "$work/loose" "not a git checkout"

# The same clean repository on a PATH without help2man.
mkdir -p "$work/path"
IFS=: read -r -a dirs <<< "$PATH"
for dir in "${dirs[@]}"; do
  [ -d "$dir" ] || continue
  for tool in "$dir"/*; do
    # An empty folder on the PATH (~/bin, /usr/local/games) gives "*" itself.
    [ -e "$tool" ] || continue
    name=${tool##*/}
    [ "$name" = help2man ] || [ -e "$work/path/$name" ] || ln -s "$tool" "$work/path/$name"
  done
done
refuses "$repo" "help2man (Debian package help2man)" "$work/path"

# A build whose demo holds a link (to /etc/passwd) or a name with a control
# character: refused with its name before any package is made. cmake and
# cpack are stand-ins first on the PATH; the build makes the demo's folder.
mkdir -p "$work/tools"
cat > "$work/tools/cmake" <<'FAKE'
#!/usr/bin/env bash
[ "$1" = --build ] || exit 0
mkdir -p "$2/game/images"
echo level > "$2/game/images/level.txt"
printf '#!/bin/sh\necho "tirva 9.9"\n' > "$2/tirva"
chmod +x "$2/tirva"
echo 9.9 > "$2/version.txt"
case $TIRVA_ODD in
  link) ln -sf /etc/passwd "$2/game/images/passwd" ;;
  name) : > "$2/game/images/"$'Icon\r' ;;
esac
FAKE
printf '#!/usr/bin/env bash\ntouch "$TIRVA_PACKED"\n' > "$work/tools/cpack"
chmod +x "$work/tools/cmake" "$work/tools/cpack"
for odd in link:passwd name:'Icon\r$'; do
  rm -rf "$repo/build-package" "$work/packed"
  status=0
  (cd "$repo" && TIRVA_ODD=${odd%%:*} TIRVA_PACKED=$work/packed PATH=$work/tools:$PATH bash scripts/package.sh \
    > "$work/out" 2> "$work/err") || status=$?
  [ $status -eq 1 ] || fail "package.sh with a ${odd%%:*} in the demo exited $status: $(cat "$work/err")"
  grep -qF 'holds what is not a plain file or folder of its own' "$work/err" || fail "the ${odd%%:*}: $(cat "$work/err")"
  grep -qF -- "${odd#*:}" "$work/err" || fail "the refusal does not name ${odd#*:}: $(cat "$work/err")"
  [ ! -e "$work/packed" ] && [ ! -e "$repo/dist" ] || fail "package.sh made a package of a demo with a ${odd%%:*} in it"
done
echo "package.sh refuses a dirty tree, a folder without git, a missing tool and a demo with a link or an odd name"
