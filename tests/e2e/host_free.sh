#!/usr/bin/env bash
# The game logic includes no host headers (SDL, fontconfig, POSIX, ...).
# Arguments: tirva binary, source dir, build dir.
set -euo pipefail
exec bash "$2/scripts/check-host-free.sh" "$2"
