#!/usr/bin/env bash
# Builds the browser version of the game as a static site in build-web/site/:
# index.html and the files it loads (the player's WebAssembly module, the
# page's scripts, the glyph file and the demo as a zip), and the studio,
# studio.html with its own module. Installs what is missing
# (Debian's emscripten, chromium and node-acorn, and the page's npm packages
# from their lock file), and first builds the native tools the site needs
# (the glyph file and the demo's game folder) in build/.
#   scripts/build-web.sh            the site
#   TIRVA_NATIVE_BUILD=DIR          a native build folder other than build/
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
src=$PWD
native=${TIRVA_NATIVE_BUILD:-build}
out=build-web
site=$out/site
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 6 ] && jobs=6

# --- what the build needs ---------------------------------------------------
scripts/install-deps.sh
is_installed() {
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = "installed" ]
}
missing=()
for package in emscripten node-acorn chromium binutils-source; do
  is_installed "$package" || missing+=("$package")
done
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  echo "build-web: installing ${missing[*]}" >&2
  source scripts/lib/apt_lock.bash
  apt_get_waiting "${as_root[@]}" -- update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq \
    --no-install-recommends "${missing[@]}" >/dev/null
fi
# Emscripten's JavaScript optimiser needs acorn, which Debian installs where
# this Node does not look by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The pages' npm packages (the zip reader, the studio's code editor, the
# bundler and the type checker), installed from the lock file
# into the build folder, not into the sources.
npm_dir=$out/npm
mkdir -p "$npm_dir"
if ! cmp -s src/ports/web/package-lock.json "$npm_dir/package-lock.json" || [ ! -d "$npm_dir/node_modules" ]; then
  cp src/ports/web/package.json src/ports/web/package-lock.json "$npm_dir/"
  (cd "$npm_dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)
fi

# --- the native tools: the glyph file, the demo's and the template's folders ---
if [ ! -f "$native/CMakeCache.txt" ]; then
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$native" --target glyph_file demo_game template_game example_games tirva_icons -j"$jobs"

# --- the WebAssembly modules: the player's, the studio's and its explorer's ----------
# zlib's sources, from the copy binutils-source carries (cmake/zlib-web.cmake).
zlib_src=$out/zlib
if [ ! -f "$zlib_src/deflate.c" ]; then
  # (sed reads to the end: under pipefail, head leaving early could kill ls.)
  tarball=$(ls /usr/src/binutils/binutils-*.tar.* 2>/dev/null | sed -n 1p)
  [ -n "$tarball" ] || { echo "build-web: binutils-source holds no tarball in /usr/src/binutils" >&2; exit 1; }
  rm -rf "$out/zlib.new"
  mkdir -p "$out/zlib.new"
  tar -xf "$tarball" -C "$out/zlib.new" --strip-components=2 --wildcards '*/zlib/*.[ch]' '*/zlib/README'
  rm -rf "$zlib_src"
  mv "$out/zlib.new" "$zlib_src"
fi
# Link-time optimisation: the whole module optimised as one, for size where
# its sources are built for size. The game neither throws nor catches nor
# asks a type at run time, so the modules carry no exception tables or
# type information (a failed allocation stops the module, as it did).
flags="-msimd128 -mbulk-memory -flto"
emcmake cmake -S . -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="$flags -fno-exceptions -fno-rtti" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
  -DTIRVA_ZLIB_SOURCE_DIR="$PWD/$zlib_src" >/dev/null
cmake --build "$out/cmake" --target tirva_web tirva_studio tirva_explorer -j"$jobs"

# --- the site -------------------------------------------------------------------
rm -rf "$site.new"
mkdir -p "$site.new"
cp "$out/cmake/src/studio/tirva-studio.wasm" "$out/cmake/src/studio/tirva-explorer.wasm" "$site.new/"
# The player's module goes through binaryen's size passes once more: the
# link's own pass leaves about a kilobyte that a second one takes out.
wasm-opt --enable-simd --enable-bulk-memory --enable-sign-ext --enable-mutable-globals -Oz \
  "$out/cmake/src/ports/web/tirva.wasm" -o "$site.new/tirva.wasm"
# A module's loader as emscripten writes it has only its blanks taken out;
# esbuild shortens its names too (a third smaller), leaving its properties be.
"$npm_dir/node_modules/.bin/esbuild" --minify --log-level=warning "$out/cmake/src/ports/web/tirva.js" \
  --outfile="$site.new/tirva.js"
"$npm_dir/node_modules/.bin/esbuild" --minify --log-level=warning "$out/cmake/src/studio/tirva-studio.js" \
  --outfile="$site.new/tirva-studio.js"
"$npm_dir/node_modules/.bin/esbuild" --minify --log-level=warning "$out/cmake/src/studio/tirva-explorer.js" \
  --outfile="$site.new/tirva-explorer.js"
cp src/ports/web/index.html "$site.new/"
# The page's style with the game's stage (the canvas and the touch controls,
# shared with the studio's preview) in one file, which a game exported as
# one file carries inline.
cat src/ports/web/page.css src/ports/web/stage.css >"$site.new/page.css"
cp src/ports/web/stage.css "$site.new/"
# Each page's script is bundled with the modules it imports: page.js for the
# site's page, file-page.js for a game shared as one file (the exporter puts
# it inside the file), and the command line's exporter, which runs the same
# packer as the studio.
# Each bundle of the site writes what it took in to $out/meta/, from which the
# notices name every npm package a page carries.
esbuild=("$npm_dir/node_modules/.bin/esbuild" --bundle --log-level=warning)
rm -rf "$out/meta"
mkdir -p "$out/meta"
NODE_PATH=$npm_dir/node_modules "${esbuild[@]}" src/ports/web/page.js --format=esm --minify --outfile="$site.new/page.js" \
  --metafile="$out/meta/page.json"
NODE_PATH=$npm_dir/node_modules "${esbuild[@]}" src/ports/web/file_page.js --format=iife --minify \
  --outfile="$site.new/file-page.js" --metafile="$out/meta/file-page.json"
# The studio's explorer runs in a worker of its own, which loads the
# explorer's module.
NODE_PATH=$npm_dir/node_modules "${esbuild[@]}" src/studio/bridge/explore_worker.js --format=iife --minify \
  --outfile="$site.new/explore-worker.js" --metafile="$out/meta/explore-worker.json"
NODE_PATH=$npm_dir/node_modules "${esbuild[@]}" src/ports/web/export/cli.mjs --platform=node --format=esm \
  --outfile="$out/tools/export-html.mjs"
# The page names the version the native build was configured with, the
# project's one.
version=$(cat "$native/version.txt" 2>/dev/null || true)
[ -n "$version" ] || { echo "build-web: $native/version.txt is missing" >&2; exit 1; }
sed -i "s/@TIRVA_VERSION@/$version/" "$site.new/index.html"
# The studio: its modules and the code editor's packages bundled into one
# script; its own module, and the same glyph file and games as the player
# page. Its
# packages' licences are in the notices, from its metafile.
sed "s/@TIRVA_VERSION@/$version/" src/studio/studio.html > "$site.new/studio.html"
cp src/studio/studio.css "$site.new/"
# What the studio loads when first asked for (the editor's search) is a
# chunk of its own, studio-NAME-HASH.js.
NODE_PATH=$npm_dir/node_modules "${esbuild[@]}" studio=src/studio/main.js --format=esm --minify --splitting \
  --chunk-names='studio-[name]-[hash]' --target=es2022 --legal-comments=none --outdir="$site.new" --metafile="$out/meta/studio.json"
# The picture editor, loaded the first time a picture is opened (only the
# studio's own modules: no package of its own).
NODE_PATH=$npm_dir/node_modules "${esbuild[@]}" src/studio/panels/picture_editor.js --format=esm --minify \
  --target=es2022 --legal-comments=none --outfile="$site.new/picture-editor.js"
cp "$native/glyphs/tirva.glyphs" "$site.new/"
# The licence, and the notices of the glyphs' font, the module's libraries
# and every npm package the pages bundle.
cp LICENSE "$site.new/LICENSE.txt"
scripts/notices.sh web "$npm_dir" "$out"/meta/*.json >"$site.new/THIRD-PARTY-NOTICES.txt"
# A game exported as one file carries the player's bundle alone, and these.
scripts/notices.sh web "$npm_dir" "$out/meta/file-page.json" >"$site.new/file-page-notices.txt"
# The demo travels compressed, as a zip the page opens like any other game.
node tools/web/pack_game.mjs "$npm_dir/node_modules/fflate/esm/browser.js" \
  "$native/game" "$site.new/demo.zip"
# The template game a new game in the studio starts from, packed the same way.
# Its build folder is also CMake's, so only its images/ go in.
rm -rf "$out/template-game"
mkdir -p "$out/template-game"
cp -r "$native/template/images" "$out/template-game/"
node tools/web/pack_game.mjs "$npm_dir/node_modules/fflate/esm/browser.js" \
  "$out/template-game" "$site.new/template.zip"
# The example games of the studio's New menu, each packed the same way, and
# the list that names them and the template.
for level in "$native"/examples/*/images/level.txt; do
  example=$(dirname "$(dirname "$level")")
  name=$(basename "$example")
  rm -rf "$out/example-game"
  mkdir -p "$out/example-game"
  cp -r "$example/images" "$out/example-game/"
  node tools/web/pack_game.mjs "$npm_dir/node_modules/fflate/esm/browser.js" \
    "$out/example-game" "$site.new/example-$name.zip"
done
cp examples/games.json "$site.new/games.json"
# Offline and on a home screen: the manifest, its icons (the program's own,
# drawn by the native build), and the service worker, named after this
# build's files so that a new build replaces the cached site.
mkdir -p "$out/icons" "$site.new/icons"
"$native/tools/icons/tirva_icons" "$out/icons" 48 96 180 192 512
for side in 48 96 180 192 512; do cp "$out/icons/${side}x$side/apps/tirva.png" "$site.new/icons/icon-$side.png"; done
cp src/ports/web/manifest.webmanifest "$site.new/"
stamp=$(cd "$site.new" && cat index.html page.css page.js tirva.js tirva.wasm tirva.glyphs demo.zip template.zip \
  manifest.webmanifest | sha256sum | cut -c1-16)
sed "s/@TIRVA_SITE_STAMP@/$version-$stamp/" src/ports/web/service_worker.js |
  "$npm_dir/node_modules/.bin/esbuild" --minify --log-level=warning >"$site.new/sw.js"
# The player page's code (the module, its loader, the page's script and its
# service worker) may not grow past what it has come down to: raw bytes, and
# gzip -9 bytes, whose bound is the goal of 120 KB, plus 2.3 KB raw and 1.3
# KB gzipped for the checker reading a large map's bytes as bits and loading
# a level without sections once (--check of a 4096 x 4096 map within three
# loads' time), which the goal has yet to make room for.
player_code=(tirva.wasm tirva.js page.js sw.js)
player_code_bound=295000
player_code_gzip_bound=124000
sizes=$(cd "$site.new" && node -e '
  const fs = require("fs"), zlib = require("zlib");
  let raw = 0, gzip = 0, brotli = 0;
  for (const f of process.argv.slice(1)) {
    const b = fs.readFileSync(f);
    raw += b.length;
    gzip += zlib.gzipSync(b, { level: 9 }).length;
    brotli += zlib.brotliCompressSync(b, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  }
  console.log(raw, gzip, brotli);' "${player_code[@]}")
read -r raw gzip brotli <<<"$sizes"
echo "build-web: the player page's code (${player_code[*]}): $raw bytes, $gzip gzipped, $brotli with brotli"
if [ "$raw" -gt "$player_code_bound" ] || [ "$gzip" -gt "$player_code_gzip_bound" ]; then
  echo "build-web: the player page's code has grown past its bound ($player_code_bound bytes," \
    "$player_code_gzip_bound gzipped): make it smaller, or raise the bound in scripts/build-web.sh for a reason" >&2
  exit 1
fi
rm -rf "$site"
mv "$site.new" "$site"
echo "build-web: the site is in $site/ ($(du -sk "$site" | cut -f1) KB)"
