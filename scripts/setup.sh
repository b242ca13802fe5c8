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
need_node=0
command -v npm >/dev/null 2>&1 || need_node=1

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ "$need_node" -eq 1 ]; then missing+=(nodejs npm); fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The emoji art, pinned by package-lock.json; baked into textures by the build.
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  echo "setup: installing the art package (npm ci)"
  # Without it the baker draws placeholder art, so a failed download is a
  # warning, not a failed build.
  npm ci --no-audit --no-fund --loglevel=error ||
    echo "setup: warning: npm ci failed; the art will be placeholders until it succeeds" >&2
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j"$jobs"
