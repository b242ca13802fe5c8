#!/bin/sh
# Sets the levels' gold and fail times: writes the levels with an open clock,
# plays the tuning seeds 101 to 110 (never the seeds the level table reports)
# with all three players (a level a process, side by side), sets the times by
# the game's time rule (src/level/time_rule.hpp) from what they did and
# writes the levels again. Needs a build in build/ (farmstead-levels, farmstead-bot).
set -e
cd "$(dirname "$0")/../.."
SEEDS=101,102,103,104,105,106,107,108,109,110
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
levels=$(python3 -c 'import json; print(" ".join(n for n in json.load(open("assets/scenes/build.json")) if n.startswith("GameLevel-")))')
cmake --build build --target farmstead-levels farmstead-bot > /dev/null
build/farmstead-levels open
build/farmstead-levels write > /dev/null
cmake --build build --target farm_scenes > /dev/null
for level in $levels; do echo "$level"; done |
  xargs -P "$(nproc)" -I{} sh -c "build/farmstead-bot play --scene {} --seeds $SEEDS \
    --player full --player steady --player casual --report $work/{}.json > /dev/null || true"
python3 -c 'import json, sys; print(json.dumps([r for f in sys.argv[1:] for r in json.load(open(f))]))' \
  "$work"/GameLevel-*.json > /tmp/farmstead-tune.json
build/farmstead-levels times /tmp/farmstead-tune.json | tee /tmp/farmstead-tune.txt
build/farmstead-levels write > /dev/null
cmake --build build --target farm_scenes > /dev/null
