#!/bin/sh
# Plays the tuning seeds, sets the times by tools/levels/tune_times.py's rule
# and writes the levels again, until no slower player loses a tuning run.
set -e
cd "$(dirname "$0")/../.."
for round in 1 2 3 4 5 6; do
  build/farmstead-bot play --seeds 101,102,103 --player full --player steady \
    --player casual --report /tmp/farmstead-tune.json > /dev/null || true
  python3 tools/levels/tune_times.py /tmp/farmstead-tune.json > /tmp/farmstead-tune.txt
  python3 tools/levels/make_bear_levels.py > /dev/null
  python3 tools/levels/make_levels.py > /dev/null
  cmake --build build --target farm_scenes > /dev/null
  grep -q "play the tuning seeds again" /tmp/farmstead-tune.txt || break
done
cat /tmp/farmstead-tune.txt
