#!/usr/bin/env bash
# Sets up and builds on a fresh machine, then starts the game in a window.
# The profile lives in ${XDG_DATA_HOME:-~/.local/share}/farmstead unless --data DIR is given.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh -DFARM_BUILD_TESTS=OFF -DFARM_BUILD_BENCH=OFF
exec build/farmstead "$@"
