#!/usr/bin/env bash
# Builds the browser version into build-web/site (installing what a fresh
# Debian machine lacks); with --serve, then serves it on 127.0.0.1 as a real
# host would (scripts/serve_site.mjs).
# The art and sound are baked by the desktop build's tools into build/assets
# first, so a clean clone builds those tools too.
# Usage: scripts/web.sh [--serve [PORT]]
set -euo pipefail
cd "$(dirname "$0")/.."

serve=0
port=8080
if [ "${1:-}" = "--serve" ]; then
  serve=1
  port=${2:-8080}
fi

packages=(
  emscripten libstb-dev nlohmann-json3-dev lame
  # The asset tools of the desktop build.
  build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libsdl2-ttf-dev libsqlite3-dev zlib1g-dev
  fonts-comfortaa fonts-dejavu-core sound-theme-freedesktop
  python3
)
scripts/install_missing.sh "${packages[@]}"

# FARM_JOBS caps the build's parallel jobs on a shared machine.
jobs=${FARM_JOBS:-$(nproc 2>/dev/null || echo 2)}
# The baked textures, sounds and fonts, and the scenes, in build/assets.
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFARM_BUILD_TESTS=OFF \
    -DFARM_BUILD_BENCH=OFF >/dev/null
fi
cmake --build build -j"$jobs" --target farm_art farm_sound farm_scenes

# The browser's copy: the same files with MP3 sounds, and the icons.
scripts/web_assets.sh build/assets build-web/assets build-web/site

# Emscripten's JavaScript optimiser needs Debian's Node modules (acorn) when
# the node on PATH is not Debian's; its system libraries come prebuilt in its
# frozen cache, so EM_CACHE stays unset.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
unset EM_CACHE
if [ ! -f build-web/CMakeCache.txt ]; then
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
    -DFARM_WEB_ASSETS="$PWD/build-web/assets" >/dev/null
fi
cmake --build build-web -j"$jobs"
echo "web: built $(du -sh build-web/site | cut -f1) into build-web/site"

if [ "$serve" -eq 1 ]; then
  # As a real host serves it: ETag and Last-Modified on every answer, brotli
  # or gzip, 304 for what the browser already holds.
  exec node scripts/serve_site.mjs build-web/site "$port" 127.0.0.1
fi
