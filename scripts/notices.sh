#!/usr/bin/env bash
# Writes the THIRD-PARTY-NOTICES.txt of one release to standard output: the
# copyright and licence of everything that release carries or links besides
# tirva itself (the texts are in packaging/notices/).
#   scripts/notices.sh linux               the Linux game: the libraries it links
#   scripts/notices.sh windows             tirva.exe: what is built into it
#   scripts/notices.sh web NPM_DIR         the web site: what the module holds,
#                                          and every npm package the pages bundle
# For the web, NPM_DIR is the folder npm installed the pages' packages in
# (build-web/npm): each package its package-lock.json does not mark as a
# development tool is bundled into the pages, and its own licence file is
# copied from node_modules. A bundled package without one is an error, so no
# package ships without its notice.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
notices=packaging/notices

usage() { echo "usage: notices.sh linux|windows|web [NPM_DIR]" >&2; exit 2; }
[ $# -ge 1 ] || usage
host=$1
case $host in
  linux)   parts=(sdl2 sdl2_ttf); what="the Linux game links these libraries, which come from the system" ;;
  windows) parts=(dejavu); what="tirva.exe has these built in" ;;
  web)     [ $# -eq 2 ] || usage
           parts=(dejavu); what="the web site carries these (the module and the glyph file), and its pages bundle the npm packages below" ;;
  *)       usage ;;
esac

rule() { printf '%s\n' "------------------------------------------------------------------------"; }
echo "Third-party notices for tirva ($host)"
echo
echo "tirva itself is under the MIT licence (LICENSE). Besides its own code, $what."
for part in "${parts[@]}"; do
  echo
  rule
  cat "$notices/$part.txt"
done

if [ "$host" = web ]; then
  npm_dir=$2
  lock=$npm_dir/package-lock.json
  [ -f "$lock" ] || { echo "notices.sh: $lock is missing: run scripts/build-web.sh" >&2; exit 1; }
  # One line per bundled package: its folder under node_modules, name, version, licence.
  node -e '
    const lock = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
    for (const [path, p] of Object.entries(lock.packages || {})) {
      if (path === "" || p.dev) continue;
      const name = path.replace(/^.*node_modules\//, "");
      console.log([path, name, p.version || "", p.license || ""].join("\t"));
    }' "$lock" | LC_ALL=C sort -t$'\t' -k2,2 > "$npm_dir/bundled.tsv"
  while IFS=$'\t' read -r path name version licence; do
    file=
    for candidate in LICENSE LICENSE.md LICENSE.txt LICENCE LICENCE.md license license.md COPYING; do
      [ -f "$npm_dir/$path/$candidate" ] && { file=$npm_dir/$path/$candidate; break; }
    done
    [ -n "$file" ] || { echo "notices.sh: the bundled npm package $name has no licence file in $npm_dir/$path" >&2; exit 1; }
    echo
    rule
    echo "$name $version (npm), licence: ${licence:-see below}"
    echo
    cat "$file"
  done < "$npm_dir/bundled.tsv"
fi
