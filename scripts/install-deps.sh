#!/usr/bin/env bash
# Installs the packages tirva needs to build, test and run, on Debian or
# Ubuntu, when any of them is missing. Says nothing when all are there.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/apt_lock.bash"

# Compilers and build tools, the libraries the game links, the default font,
# the test and benchmark frameworks, clang for the fuzz targets, and the X
# tools the window test uses (a virtual screen, key sending, window info and
# screenshots, and the core X fonts SDL draws its message box with), and the
# tools that make and check the Debian package (shared library dependencies,
# the manual page, the desktop entry, lintian, man to show the page).
PACKAGES=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev zlib1g-dev
  fonts-dejavu-core
  libgtest-dev libbenchmark-dev
  clang
  xvfb xauth xfonts-base xdotool x11-utils imagemagick
  dpkg-dev help2man desktop-file-utils lintian man-db
)
# Wanted where the distribution has them under this name: libFuzzer's
# runtime is a separate package on newer Debian releases.
OPTIONAL_PACKAGES=(libclang-rt-dev)

if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
  echo "install-deps: this is not a Debian or Ubuntu system (no apt-get)." >&2
  echo "Install these packages (or your system's equivalents) and run again:" >&2
  echo "  ${PACKAGES[*]} ${OPTIONAL_PACKAGES[*]}" >&2
  exit 1
fi

is_installed() {
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = "installed" ]
}

missing=()
for package in "${PACKAGES[@]}"; do
  is_installed "$package" || missing+=("$package")
done
optional_missing=()
for package in "${OPTIONAL_PACKAGES[@]}"; do
  is_installed "$package" || optional_missing+=("$package")
done

# Optional packages alone are no reason to touch the package lists.
[ ${#missing[@]} -eq 0 ] && [ ${#optional_missing[@]} -eq 0 ] && exit 0
if [ ${#missing[@]} -eq 0 ]; then
  have_any=0
  for package in "${optional_missing[@]}"; do
    apt-cache show "$package" >/dev/null 2>&1 && have_any=1
  done
  [ $have_any -eq 0 ] && exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: missing packages: ${missing[*]}" >&2
  echo "Run as root, or install sudo, to install them." >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
echo "install-deps: installing ${missing[*]} ${optional_missing[*]}" >&2
apt_get_waiting "${as_root[@]}" -- update -q
for package in "${optional_missing[@]}"; do
  if apt-cache show "$package" >/dev/null 2>&1; then missing+=("$package"); fi
done
apt_get_waiting "${as_root[@]}" -- install -y -q --no-install-recommends "${missing[@]}"
