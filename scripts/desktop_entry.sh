#!/usr/bin/env bash
# Puts Farmstead into the desktop's application menu for this user: a .desktop
# entry that starts the built game and the game's icon. Run again after moving
# the checkout; nothing outside ${XDG_DATA_HOME:-~/.local/share} is touched.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
game="$root/build/farmstead"
icon="$root/build/assets/textures/pet_chicken_on.png"
[[ -x "$game" ]] || { echo "desktop_entry.sh: build the game first ($game is missing)" >&2; exit 1; }
[[ -f "$icon" ]] || { echo "desktop_entry.sh: the baked icon $icon is missing" >&2; exit 1; }

data="${XDG_DATA_HOME:-$HOME/.local/share}"
apps="$data/applications"
icons="$data/icons/hicolor/128x128/apps"
mkdir -p "$apps" "$icons"
cp "$icon" "$icons/farmstead.png"

# Inside double quotes a desktop entry needs \ " ` and $ escaped.
quoted="$(printf '%s' "$game" | sed -e 's/[\\"`$]/\\&/g')"
entry="$apps/farmstead.desktop"
cat > "$entry.tmp" <<DESKTOP
[Desktop Entry]
Type=Application
Version=1.0
Name=Farmstead
GenericName=Farm game
Comment=Plant grass, feed the animals and sell their goods before the clock runs out
Exec="$quoted"
Icon=farmstead
Terminal=false
Categories=Game;SimulationGame;
Keywords=farm;chicken;cow;casual;
StartupWMClass=farmstead
DESKTOP
mv "$entry.tmp" "$entry"
# Menus pick the entry up by themselves; refreshing the caches only speeds it up.
command -v update-desktop-database >/dev/null && update-desktop-database -q "$apps" 2>/dev/null || true
echo "Farmstead is in the application menu ($entry)"
