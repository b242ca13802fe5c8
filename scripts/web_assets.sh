#!/usr/bin/env bash
# Makes the browser's copy of the built assets: the same files, except that
# every sound is MP3 (which every browser's decodeAudioData plays) instead of
# WAV, which barely compresses and would be most of the download, and only
# the font the game draws with (the page's canvas draws any glyph it lacks
# from the browser's own fonts, so the desktop's DejaVu fallbacks stay out of
# the download). Also writes the home-screen icons next to the page.
#   scripts/web_assets.sh BUILT_ASSETS WEB_ASSETS SITE_DIR
# BUILT_ASSETS is the desktop build's assets folder (build/assets). Sounds are
# encoded again only when their WAV is newer than the MP3.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 BUILT_ASSETS WEB_ASSETS SITE_DIR" >&2; exit 2; }
src=$1 dst=$2 site=$3
[ -d "$src/sounds" ] || { echo "web_assets: $src/sounds is missing: build the desktop assets first" >&2; exit 1; }
command -v lame >/dev/null || { echo "web_assets: lame is missing (apt-get install lame)" >&2; exit 1; }

mkdir -p "$dst/sounds" "$site"
for part in "$src"/*; do
  name=$(basename "$part")
  case "$name" in sounds | fonts | app-icons) continue ;; esac
  rm -rf "${dst:?}/$name"
  cp -r "$part" "$dst/$name"
done
rm -rf "${dst:?}/fonts"
mkdir -p "$dst/fonts"
for font in Comfortaa-Bold.ttf; do
  cp "$src/fonts/$font" "$dst/fonts/$font"
done

# Only what the build made: a clip dropped from the game leaves no MP3 behind.
for mp3 in "$dst"/sounds/*.mp3; do
  [ -e "$mp3" ] || continue
  [ -f "$src/sounds/$(basename "$mp3" .mp3).wav" ] || rm -f "$mp3"
done
encoded=0
for wav in "$src"/sounds/*.wav; do
  mp3="$dst/sounds/$(basename "$wav" .wav).mp3"
  if [ ! -f "$mp3" ] || [ "$wav" -nt "$mp3" ]; then
    # VBR around 130 kbit/s for stereo music, far less for the mono effects.
    lame --quiet --noreplaygain -V 4 "$wav" "$mp3.tmp"
    mv "$mp3.tmp" "$mp3"
    encoded=$((encoded + 1))
  fi
done

# The icon is the desktop's (the baked chicken button); the SVG wraps it so a
# launcher can scale it to any size it asks for.
icon="$src/textures/pet_chicken_on.png"
[ -f "$icon" ] || { echo "web_assets: the baked icon $icon is missing" >&2; exit 1; }
cp "$icon" "$site/icon-128.png"
# The launcher sizes and the maskable icon, baked with the textures.
for name in icon-192.png icon-512.png icon-maskable-512.png; do
  [ -f "$src/app-icons/$name" ] || { echo "web_assets: the baked icon $src/app-icons/$name is missing" >&2; exit 1; }
  cp "$src/app-icons/$name" "$site/$name"
done
{
  printf '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 128 128">'
  printf '<rect width="128" height="128" rx="24" fill="#8fd16a"/>'
  printf '<image x="4" y="4" width="120" height="120" xlink:href="data:image/png;base64,'
  base64 -w0 "$icon"
  printf '"/></svg>\n'
} > "$site/icon.svg"
echo "web_assets: $dst ready ($encoded sounds encoded, $(du -sh "$dst/sounds" | cut -f1) of sound)"
