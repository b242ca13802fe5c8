#!/usr/bin/env bash
# Sets up and builds on a fresh machine, then runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh -DFARM_BUILD_TESTS=ON -DFARM_BUILD_BENCH=ON -DFARM_WERROR=ON
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir build --output-on-failure -j"$jobs"
