#!/usr/bin/env bash
# Makes every download of a release into dist/, from a clean git checkout:
#   tirva_VERSION_amd64.deb              the Debian package (cpack)
#   tirva-VERSION-linux-x86_64.tar.gz    a folder that runs where it is unpacked
#   tirva-VERSION-windows.zip            the Windows build (scripts/build-windows.sh)
#   tirva-VERSION-web.zip                the browser build's site (scripts/build-web.sh)
#   SHA256SUMS                           their checksums
# Each carries tirva's LICENSE and the THIRD-PARTY-NOTICES.txt of what it
# holds from others (scripts/notices.sh); the Debian package its copyright
# file. VERSION is the project's version (project() in CMakeLists.txt), the number
# `tirva --version` prints. The native build goes to build-package/; the other
# builds write their own build folders; nothing else in the tree is written.
# A tree with changes that are not committed is refused: a release is made
# from a commit. Exit status 0 when all four files were made, 1 otherwise.
set -Eeuo pipefail

src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$src"
build=build-package
dist=dist
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

say() { echo "package: $*" >&2; }
die() { say "$*"; exit 1; }

# The tree must be exactly a commit, or the version would name two programs.
git rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
  die "$src is not a git checkout: make releases from a clone of the repository"
changes=$(git status --porcelain --untracked-files=normal)
if [ -n "$changes" ]; then
  say "the work tree has changes that are not committed; commit or stash them first:"
  sed -n '1,20p' <<<"$changes" >&2
  exit 1
fi
commit=$(git rev-parse --short HEAD)

scripts/install-deps.sh

# Each tool the native packages need, and the Debian package that has it.
missing=()
for tool in cmake:cmake cpack:cmake c++:g++ make:make pkg-config:pkg-config \
            dpkg-shlibdeps:dpkg-dev dpkg-deb:dpkg help2man:help2man gzip:gzip \
            strip:binutils objdump:binutils tar:tar sha256sum:coreutils; do
  command -v "${tool%%:*}" >/dev/null 2>&1 || missing+=("${tool%%:*} (Debian package ${tool#*:})")
done
if [ ${#missing[@]} -gt 0 ]; then
  say "these tools are missing; install their packages (scripts/install-deps.sh does on Debian):"
  printf '  %s\n' "${missing[@]}" >&2
  exit 1
fi

# Temporary files of every step (the package check unpacks the package) stay
# in the build folder too.
mkdir -p "$build/tmp"
export TMPDIR=$src/$build/tmp

# The build ./test checks (-O2, as Debian builds its packages; the packages
# hold it stripped) with Debian's hardening flags (relro, bindnow, fortify,
# stack protector), installed under /usr. Only what is installed is built
# (the tests are ./test's), and cpack is told not to build the rest.
say "building the game in $build/ (commit $commit)"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DTIRVA_BUILD_BENCH=OFF -DTIRVA_BUILD_FUZZ=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j"$jobs" --target tirva demo_game icon_files manual_page
# Every download carries the demo: a link or an odd name in it is refused
# here, before any package is made of it.
source scripts/lib/game_folder.bash
demo_is_plain package "$build/game" || exit 1

version=$("$build/tirva" --version | sed -n '1s/^tirva \([^ ]*\).*/\1/p')
[ -n "$version" ] && [ "$version" = "$(cat "$build/version.txt")" ] ||
  die "tirva --version says '$version', the build's version.txt '$(cat "$build/version.txt")'"
say "version $version"

rm -rf "$dist"
mkdir -p "$dist"

say "making the Debian package"
rm -rf "$build/cpack"
cpack --config "$build/CPackConfig.cmake" -B "$build/cpack" >"$build/cpack.log" 2>&1 || {
  cat "$build/cpack.log" >&2
  die "cpack failed"
}
deb=tirva_${version}_amd64.deb
[ -f "$build/cpack/$deb" ] || die "cpack made no $deb (see $build/cpack.log)"
cp "$build/cpack/$deb" "$dist/$deb"

say "checking the Debian package"
TIRVA_DEB="$src/$dist/$deb" bash tests/e2e/package_deb.sh "$build/tirva" "$src" "$src/$build"

say "making the Linux folder"
scripts/package-linux-folder.sh "$build" "$dist"

# The other ports' builds, made by their own scripts.
absent=()
if [ -f scripts/build-windows.sh ]; then
  say "building for Windows (scripts/build-windows.sh)"
  # Its native tools (the glyph file, the demo) come from this release build.
  TIRVA_NATIVE_BUILD=$build bash scripts/build-windows.sh
  [ -f build-windows/tirva-windows.zip ] ||
    die "scripts/build-windows.sh made no build-windows/tirva-windows.zip"
  cp build-windows/tirva-windows.zip "$dist/tirva-$version-windows.zip"
else
  absent+=("tirva-$version-windows.zip: scripts/build-windows.sh, which makes build-windows/tirva-windows.zip, does not exist yet")
fi
if [ -f scripts/build-web.sh ]; then
  say "building for the browser (scripts/build-web.sh)"
  # Its native tools (the glyph file, the demo) come from this release build.
  TIRVA_NATIVE_BUILD=$build bash scripts/build-web.sh
  [ -f build-web/site/index.html ] || die "scripts/build-web.sh made no build-web/site/index.html"
  grep -qF -- "tirva $version" build-web/site/index.html ||
    die "the web page does not show the version $version"
  site=$build/web/tirva-$version-web
  rm -rf "$build/web"
  mkdir -p "$site"
  cp -R build-web/site/. "$site/"
  (cd "$build/web" && cmake -E tar cf "$src/$dist/tirva-$version-web.zip" --format=zip "tirva-$version-web")
else
  absent+=("tirva-$version-web.zip: scripts/build-web.sh, which makes build-web/site/, does not exist yet")
fi

# Every download carries the licence and the notices of what it holds from
# others (the Debian package the licence in its copyright file).
for archive in "$dist"/*.tar.gz "$dist"/*.zip; do
  [ -f "$archive" ] || continue
  listing=$(cmake -E tar tf "$archive") || die "cannot list $(basename "$archive")"
  for part in LICENSE THIRD-PARTY-NOTICES.txt; do
    grep -qE "/${part%.txt}(\.txt)?\$" <<<"$listing" || die "$(basename "$archive") lacks $part"
  done
done
# The listings are read whole before they are searched: "grep -q" stops
# reading at its first match, and under pipefail the lister, killed by
# SIGPIPE, would report a good package as broken.
contents=$(dpkg-deb -c "$dist/$deb") || die "dpkg-deb cannot list $deb"
grep -q ' \./usr/share/doc/tirva/copyright$' <<<"$contents" || die "$deb lacks its copyright file"

(cd "$dist" && sha256sum -- * > SHA256SUMS)

# Nothing but build folders and dist/ may have changed in the tree.
stray=$(git status --porcelain --ignored --untracked-files=all | grep -vE '^(!!|\?\?) (build[^/]*|dist)/' || true)
[ -z "$stray" ] || { say "these files in the tree were written by the build:"; printf '%s\n' "$stray" >&2; exit 1; }

say "dist/ holds:"
(cd "$dist" && ls -l -- *) >&2
if [ ${#absent[@]} -gt 0 ]; then
  say "INCOMPLETE: these downloads are missing:"
  printf '  %s\n' "${absent[@]}" >&2
  exit 1
fi
say "all four downloads of tirva $version are in $dist/"
