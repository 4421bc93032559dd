#!/usr/bin/env bash
# The browser tests: the site in build-web/site (scripts/build-web.sh makes
# it) in the system Chromium, compared with the native build.
#   tests/web/run.sh [NATIVE_BUILD]           (default build/)
#   tests/web/run.sh NATIVE_BUILD --bench     the benchmark instead (tests/web/bench.mjs)
#   tests/web/run.sh NATIVE_BUILD --bench-map the studio's map and explorer benchmark (bench_map_explorer.mjs)
#   tests/web/run.sh NATIVE_BUILD --bench-studio   the studio's (tests/web/studio_bench.mjs)
#   tests/web/run.sh NATIVE_BUILD --bench-settle-keys   keys during a large map's settle (bench_settle_keys.mjs)
#   tests/web/run.sh NATIVE_BUILD --bench-pictures the picture editor's and the map fill's (bench_pictures.mjs)
#   tests/web/run.sh NATIVE_BUILD --bench-playtest play from here, the inspector, the overlay, the breaking edit
#   tests/web/run.sh NATIVE_BUILD --screenshots DIR   screenshots of the page into DIR
#   tests/web/run.sh NATIVE_BUILD --environment   the tests' environment, as shell assignments
#   TIRVA_WEB_TESTS=tests/web/X.test.mjs tests/web/run.sh   some test files only
# Installs playwright-core from tests/web/package-lock.json into
# build-web/test-npm. Screenshots and the captured scripts stay in
# build-web/test-work.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
src=$PWD
native=$(cd "${1:-build}" && pwd)
work=$src/build-web/test-work
npm_dir=$src/build-web/test-npm

[ -f build-web/site/index.html ] || { echo "web tests: no site; run scripts/build-web.sh first" >&2; exit 1; }
[ -x "$native/tirva" ] || { echo "web tests: no native binary in $native" >&2; exit 1; }

mkdir -p "$npm_dir"
if ! cmp -s tests/web/package-lock.json "$npm_dir/package-lock.json" || [ ! -d "$npm_dir/node_modules" ]; then
  cp tests/web/package.json tests/web/package-lock.json "$npm_dir/"
  (cd "$npm_dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)
fi

# The demo's playthrough scripts, exactly as its end-to-end tests write
# them: each test runs once through a stand-in binary that keeps the script
# it is given and runs the real one.
rm -rf "$work"
mkdir -p "$work"
cat > "$work/keep-script" <<KEEP
#!/usr/bin/env bash
args=("\$@")
for ((i = 0; i < \${#args[@]} - 1; i++)); do
  if [ "\${args[i]}" = --script ] && [ "\${args[i+1]}" != - ]; then cp "\${args[i+1]}" "\$TIRVA_KEEP"; fi
done
exec "$native/tirva" "\$@"
KEEP
chmod +x "$work/keep-script"
for who in hero friend; do
  TIRVA_KEEP="$work/$who.script" bash "tests/e2e/demo_$who.sh" "$work/keep-script" "$src" "$native" >/dev/null
  [ -s "$work/$who.script" ] || { echo "web tests: no script captured from demo_$who.sh" >&2; exit 1; }
done

export TIRVA_SITE=$src/build-web/site TIRVA_BIN=$native/tirva TIRVA_GAME=$native/game \
  TIRVA_SCRIPTS=$work TIRVA_SRC=$src \
  TIRVA_PLAYWRIGHT=$npm_dir/node_modules/playwright-core/index.mjs \
  TIRVA_FFLATE=$src/build-web/npm/node_modules/fflate/esm/index.mjs
case "${2:-}" in
  --bench) exec node tests/web/bench.mjs ;;
  --bench-map) exec node tests/web/bench_map_explorer.mjs ;;
  --bench-studio) exec node tests/web/studio_bench.mjs ;;
  --bench-settle-keys) exec node tests/web/bench_settle_keys.mjs ;;
  --bench-pictures) exec node tests/web/bench_pictures.mjs ;;
  --bench-playtest) exec node tests/web/bench_playtest.mjs ;;
  --screenshots) exec node tests/web/screenshots.mjs "$(mkdir -p "$3" && cd "$3" && pwd)" ;;
  # The tests' environment as shell assignments, for a runner of its own
  # (scripts/stress-tests.sh) that starts the test files itself.
  --environment)
    for name in TIRVA_SITE TIRVA_BIN TIRVA_GAME TIRVA_SCRIPTS TIRVA_SRC TIRVA_PLAYWRIGHT TIRVA_FFLATE; do
      printf '%s=%q\n' "$name" "${!name}"
    done
    exit 0 ;;
esac
# One file at a time, each with its own browser. The temporary folders the
# tests make (games, shots, browser profiles) go into one folder of this run,
# removed at its end.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tirva-web-tests.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
status=0
for file in ${TIRVA_WEB_TESTS:-tests/web/*.test.mjs}; do
  node --test "$file" || status=1
done
exit $status
