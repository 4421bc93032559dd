#!/usr/bin/env bash
# Writes the THIRD-PARTY-NOTICES.txt of one release to standard output: the
# copyright and licence of everything that release carries or links besides
# tirva itself (the texts are in packaging/notices/).
#   scripts/notices.sh linux               the Linux game: the libraries it links
#   scripts/notices.sh windows             tirva.exe: what is built into it
#   scripts/notices.sh web NPM_DIR META...  the web site: what the module holds,
#                                          and every npm package the pages bundle
# For the web, NPM_DIR is the folder npm installed the pages' packages in
# (build-web/npm) and each META is the metafile of one bundle of the site
# (esbuild --metafile): every npm package a bundle took a file from gets its
# notice, its own licence file copied from its folder. A bundled package
# without one is an error, so no package ships without its notice.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
notices=packaging/notices

usage() { echo "usage: notices.sh linux|windows|web [NPM_DIR METAFILE...]" >&2; exit 2; }
[ $# -ge 1 ] || usage
host=$1
shift
case $host in
  linux)   parts=(sdl2 sdl2_ttf zlib); what="the Linux game links these libraries, which come from the system" ;;
  windows) parts=(zlib dejavu); what="tirva.exe has these built in" ;;
  web)     [ $# -ge 2 ] || usage
           parts=(zlib dejavu); what="the web site carries these (the module and the glyph file), and its pages bundle the npm packages below" ;;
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
  npm_dir=$1
  shift
  # One line per npm package whose files a bundle took in: its folder under
  # the npm folder, its name and version, and the licence its package.json names.
  node -e '
    const fs = require("fs"), path = require("path");
    const [npmDir, ...metafiles] = process.argv.slice(1);
    const folders = new Set();
    for (const file of metafiles) {
      for (const input of Object.keys(JSON.parse(fs.readFileSync(file, "utf8")).inputs || {})) {
        const m = input.match(/^(.*?node_modules\/(?:@[^/]+\/)?[^/]+)\//);
        if (m) folders.add(path.relative(npmDir, path.resolve(m[1])));
      }
    }
    for (const folder of [...folders].sort()) {
      const p = JSON.parse(fs.readFileSync(path.join(npmDir, folder, "package.json"), "utf8"));
      const licence = typeof p.license === "string" ? p.license : "";
      console.log([folder, p.name, p.version, licence].join("\t"));
    }' "$npm_dir" "$@" > "$npm_dir/bundled.tsv"
  [ -s "$npm_dir/bundled.tsv" ] || { echo "notices.sh: the bundles took in no npm package: are these their metafiles? $*" >&2; exit 1; }
  while IFS=$'\t' read -r folder name version licence; do
    file=
    for candidate in LICENSE LICENSE.md LICENSE.txt LICENCE LICENCE.md license license.md COPYING; do
      [ -f "$npm_dir/$folder/$candidate" ] && { file=$npm_dir/$folder/$candidate; break; }
    done
    [ -n "$file" ] || { echo "notices.sh: the bundled npm package $name has no licence file in $npm_dir/$folder" >&2; exit 1; }
    echo
    rule
    echo "$name $version (npm), licence: ${licence:-see below}"
    echo
    cat "$file"
  done < "$npm_dir/bundled.tsv"
fi
