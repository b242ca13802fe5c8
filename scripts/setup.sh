#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks, then configures and builds the
# game, its tools, the baked art and sound, and the tests.
# Usage: scripts/setup.sh [extra cmake args]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libsqlite3-dev zlib1g-dev libdeflate-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-comfortaa fonts-dejavu-core sound-theme-freedesktop
  libgl1-mesa-dri libegl-mesa0
  libbox2d-dev
)
scripts/install_missing.sh "${packages[@]}"

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j"$jobs"
