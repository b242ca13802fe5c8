#!/usr/bin/env bash
# Sets up and builds on a fresh machine, puts the game into the desktop's
# application menu, then starts the game in a window.
# The profile lives in ${XDG_DATA_HOME:-~/.local/share}/farmstead unless --data DIR is given.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh -DFARM_BUILD_TESTS=OFF -DFARM_BUILD_BENCH=OFF
# A menu entry is a convenience: a desktop without one still gets the game.
scripts/desktop_entry.sh || echo "play.sh: no menu entry made; the game starts anyway" >&2
exec build/farmstead "$@"
