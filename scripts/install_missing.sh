#!/usr/bin/env bash
# Installs the Debian packages named that are missing (and Node with npm when
# there is no npm), then the npm packages pinned by package-lock.json.
# Used by setup.sh and web.sh. Usage: scripts/install_missing.sh PACKAGE...
set -euo pipefail
cd "$(dirname "$0")/.."

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "$@"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The emoji art (and the browser tests' driver), pinned by package-lock.json;
# the art is baked into textures by the build.
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  echo "setup: installing the npm packages (npm ci)"
  # Without it the baker draws placeholder art, so a failed download is a
  # warning, not a failed build.
  npm ci --no-audit --no-fund --loglevel=error ||
    echo "setup: warning: npm ci failed; the art will be placeholders until it succeeds" >&2
fi
