#!/usr/bin/env bash
# Builds the Windows version on this Linux machine: installs the mingw-w64
# cross compiler and Wine when missing, builds the native build's glyph file
# and the demo's game folder first (the exe carries the glyphs; the zip
# carries the demo), then cross-compiles
#   build-windows/tirva.exe           one self-contained 64-bit program
#   build-windows/tirva.com           the same for the console (cmd waits for it)
#   build-windows/tirva-windows.zip   tirva/tirva.exe, tirva/tirva.com,
#                                     tirva/images/ (the demo), tirva/README.txt,
#                                     tirva/level-guide.txt (src/ports/win32/level-guide.txt),
#                                     tirva/LICENSE.txt, tirva/THIRD-PARTY-NOTICES.txt
# Environment: TIRVA_NATIVE_BUILD (default build) is the native build folder
# used, TIRVA_WINDOWS_BUILD (default build-windows) the cross build's.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

native=${TIRVA_NATIVE_BUILD:-build}
cross=${TIRVA_WINDOWS_BUILD:-build-windows}
jobs=$(nproc 2>/dev/null || echo 2)

# --- what the build needs ------------------------------------------------------
# The native build's own packages, then the cross compiler (the "posix"
# variant, which has std::thread), its static zlib, Wine to run the tests,
# and zip.
scripts/install-deps.sh
packages=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 zip)
is_installed() {
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = "installed" ]
}
missing=()
for package in "${packages[@]}"; do
  is_installed "$package" || missing+=("$package")
done
# Status 3 says that the packages cannot be installed here (./test then
# skips the Windows tests).
if [ ${#missing[@]} -gt 0 ]; then
  if ! command -v apt-get >/dev/null 2>&1; then
    echo "build-windows: missing ${missing[*]}, and this is no Debian or Ubuntu system to install them" >&2
    exit 3
  fi
  if [ "$(id -u)" -eq 0 ]; then
    as_root=()
  elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "build-windows: missing packages: ${missing[*]}; run as root or install sudo" >&2
    exit 3
  fi
  echo "build-windows: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  source scripts/lib/apt_lock.bash
  apt_get_waiting "${as_root[@]}" -- update -q
  if ! "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"; then
    echo "build-windows: could not install ${missing[*]}" >&2
    exit 3
  fi
fi

# --- the native parts ------------------------------------------------------------
if [ ! -f "$native/CMakeCache.txt" ]; then
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# The native tirva too: the Windows tests compare the exe with it.
cmake --build "$native" --target glyph_file demo_game tirva -j"$jobs"
glyphs="$(cd "$native" && pwd)/glyphs/tirva.glyphs"
demo="$(cd "$native" && pwd)/game/images"
[ -s "$glyphs" ] || { echo "build-windows: the native build made no $glyphs" >&2; exit 1; }
[ -f "$demo/level.txt" ] || { echo "build-windows: the native build made no demo in $demo" >&2; exit 1; }

# --- the cross build -------------------------------------------------------------
cmake -S . -B "$cross" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DTIRVA_GLYPH_FILE="$glyphs" \
  -DTIRVA_NATIVE_BUILD="$(cd "$native" && pwd)" >/dev/null
cmake --build "$cross" -j"$jobs"
exe="$cross/tirva.exe"
[ -f "$exe" ] || { echo "build-windows: no $exe was made" >&2; exit 1; }

# --- the zip ---------------------------------------------------------------------
# Every file gets the time of the last commit, so the same sources give the
# same zip.
stage="$cross/zip"
rm -rf "$stage"
mkdir -p "$stage/tirva/images"
cp "$exe" "$stage/tirva/tirva.exe"
cp "$cross/tirva.com" "$stage/tirva/tirva.com"
cp -R "$demo/." "$stage/tirva/images/"
# Notepad of older Windows shows a file with bare LF line ends as one line,
# and takes UTF-8 for the ANSI code page without the byte-order mark.
{ printf '\xEF\xBB\xBF'; sed 's/$/\r/' src/ports/win32/README.txt; } >"$stage/tirva/README.txt"
{ printf '\xEF\xBB\xBF'; sed 's/$/\r/' src/ports/win32/level-guide.txt; } >"$stage/tirva/level-guide.txt"
# The licence and the notices of what the exe has built in, with CR LF too.
sed 's/$/\r/' LICENSE >"$stage/tirva/LICENSE.txt"
scripts/notices.sh windows | sed 's/$/\r/' >"$stage/tirva/THIRD-PARTY-NOTICES.txt"
stamp=$(git log -1 --format=%ct 2>/dev/null || echo 315532800)
find "$stage" -exec touch -h -d "@$stamp" {} +
rm -f "$cross/tirva-windows.zip"
(cd "$stage" && find tirva | LC_ALL=C sort | zip -q -X -9 "../tirva-windows.zip" -@)
echo "build-windows: wrote $exe and $cross/tirva-windows.zip"
