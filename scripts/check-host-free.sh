#!/usr/bin/env bash
# Keeps the game logic free of the host. In src/level, src/world, src/render,
# src/check and src/app no file may include a host header or call a host
# function; each rule names what to use instead. Host code belongs in
# src/platform/ (host-free parts, and NAME_posix.cpp / NAME_win32.cpp pairs)
# or in a port's own folder, src/ports/NAME/, or the studio's, src/studio/.
# Usage: check-host-free.sh [source dir]
set -euo pipefail

root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"

game_dirs=(src/level src/world src/render src/check src/app)

# Each rule: an extended regular expression, then what to use instead.
rules=(
  '#[[:space:]]*include[[:space:]]*[<"](SDL|SDL2/)'
  'SDL belongs in src/ports/sdl/; draw into a Frame (platform/frame.h) and take keys as WindowEvent (platform/window.h)'
  '#[[:space:]]*include[[:space:]]*[<"]fontconfig/'
  'text goes through Font (platform/font.h); finding a font file is the port'"'"'s job (src/ports/sdl/font_ttf.cpp)'
  '#[[:space:]]*include[[:space:]]*[<"](windows\.h|winbase\.h|shlobj\.h|io\.h)'
  'Windows code belongs in src/ports/win32/ or a src/platform/NAME_win32.cpp'
  '#[[:space:]]*include[[:space:]]*[<"](emscripten|html5\.h)'
  'browser code belongs in src/ports/web/ (the player) or src/studio/ (the studio)'
  '#[[:space:]]*include[[:space:]]*<filesystem>|std::filesystem'
  'use ListFolder, IsFolder, IsRegularFile, HostPathExists or JoinPath (platform/host_fs.h)'
  '#[[:space:]]*include[[:space:]]*<fstream>|std::[io]?fstream'
  'use OpenInputStream, OpenOutputStream, ReadWholeFile or WriteWholeFile (platform/host_fs.h), or TextFile (platform/text_file.h)'
  '#[[:space:]]*include[[:space:]]*[<"](unistd\.h|sys/|dirent\.h|fcntl\.h|pthread\.h|dlfcn\.h|termios\.h|pwd\.h|libgen\.h|glob\.h|fnmatch\.h|poll\.h|X11/)'
  'POSIX calls belong in src/platform/NAME_posix.cpp; use platform/host_fs.h'
  '#[[:space:]]*include[[:space:]]*<chrono>|std::chrono'
  'game time is counted in ticks; the window loop'"'"'s clock is MonotonicMilliseconds() (platform/window.h)'
  '(^|[^[:alnum:]_.>])(std::)?fopen[[:space:]]*\('
  'use OpenFileForReading, ReadWholeFile or WriteWholeFile (platform/host_fs.h)'
  '(^|[^[:alnum:]_.>])(std::)?getenv[[:space:]]*\('
  'read settings in the port (src/ports/NAME/) or src/platform/ and pass them in, e.g. as a command-line option'
  '(^|[^[:alnum:]_.>])(std::)?(chdir|_chdir)[[:space:]]*\('
  'use EnterFolder (platform/host_fs.h)'
  '(^|[^[:alnum:]_.>])(std::)?(getcwd|_getcwd)[[:space:]]*\('
  'use CurrentFolder (platform/host_fs.h)'
  '(^|[^[:alnum:]_.>])(isatty|opendir|stat|popen|system)[[:space:]]*\('
  'host calls belong in src/platform/; use platform/host_fs.h or add a platform function'
  '#[[:space:]]*(if|ifdef|ifndef|elif)[^\n]*(_WIN32|_WIN64|__EMSCRIPTEN__|__linux__|__APPLE__|_MSC_VER|__MINGW)'
  'no host #ifdef in game code: put each host'"'"'s part in a src/platform/NAME_posix.cpp / NAME_win32.cpp pair'
)

files=()
while IFS= read -r -d '' f; do files+=("$f"); done < <(
  find "${game_dirs[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.inc' \) -print0 2>/dev/null | sort -z)

status=0
for ((i = 0; i < ${#rules[@]}; i += 2)); do
  pattern=${rules[i]}
  instead=${rules[i + 1]}
  [ ${#files[@]} -gt 0 ] || break
  # Matches inside // comments do not count.
  hits=$(grep -nHE "$pattern" "${files[@]}" | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' || true)
  if [ -n "$hits" ]; then
    status=1
    while IFS= read -r hit; do
      echo "check-host-free: ${hit%%:*}:$(echo "$hit" | cut -d: -f2): host code in the game logic: $(echo "$hit" | cut -d: -f3- | sed 's/^[[:space:]]*//')" >&2
      echo "  -> $instead" >&2
    done <<< "$hits"
  fi
done

if [ $status -ne 0 ]; then
  echo "check-host-free: FAILED: the game logic must reach the host only through src/platform/" >&2
  exit 1
fi

# The layers of the game library: a folder includes nothing of the folders
# above it. The author's tools reach a running game through the interface
# they define (check/script_replay.h), which the application implements.
layers=(
  'src/platform' 'level|world|render|check|app'
  'src/level src/world src/render' 'check|app'
  'src/check' 'app'
)
for ((i = 0; i < ${#layers[@]}; i += 2)); do
  # shellcheck disable=SC2086
  hits=$(grep -rnHE "#[[:space:]]*include[[:space:]]*\"(${layers[i + 1]})/" ${layers[i]} || true)
  if [ -n "$hits" ]; then
    status=1
    while IFS= read -r hit; do
      echo "check-host-free: ${hit%%:*}:$(echo "$hit" | cut -d: -f2): a layer includes one above it: $(echo "$hit" | cut -d: -f3- | sed 's/^[[:space:]]*//')" >&2
    done <<< "$hits"
  fi
done
if [ $status -ne 0 ]; then
  echo "check-host-free: FAILED: platform < level, world, render < check < app; pass what is needed down through an interface" >&2
  exit 1
fi
echo "check-host-free: the game logic (${game_dirs[*]}) uses no host header or host call, and no layer includes one above it"
