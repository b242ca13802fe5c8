#!/usr/bin/env bash
# Sets up and builds on a fresh machine, then runs every test:
#   1. the g++ build (warnings are errors) and the whole ctest suite, then the
#      gtest suite in one process in three shuffled orders;
#   then the browser build (scripts/web.sh) and its tests in headless Chromium
#   (tests/web/, node's test runner);
#   2. a clang build with AddressSanitizer and UBSan (build-san/): the ctest
#      suite again (the bot's full-speed run of each level, not the slower
#      players' and saved runs, nor the generated-files check), 60 seconds of each libFuzzer target under
#      tests/fuzz/ seeded from the shipped scenes and example scripts, and a
#      random-tapping soak of every career level.
# Tests are added through ctest (tests/, tools/bot/), never here.
# Usage: scripts/test.sh [--quick]   (--quick: the g++ leg only)
set -euo pipefail
cd "$(dirname "$0")/.."

quick=0
if [ "${1:-}" = "--quick" ]; then quick=1; fi

jobs=$(nproc 2>/dev/null || echo 2)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

echo "== g++ build and tests"
scripts/setup.sh -DFARM_BUILD_TESTS=ON -DFARM_BUILD_BENCH=ON -DFARM_WERROR=ON
# The real-window checks (tests/window/) drive a window under Xvfb, with and
# without a window manager; without these tools they skip.
scripts/install_missing.sh xvfb xdotool x11-utils x11-apps openbox
ctest --test-dir build --output-on-failure -j"$jobs"
# ctest runs every case in a process of its own; the whole suite in one
# process, in three shuffled orders, shows no case leans on another's leftovers.
echo "== the suite in one process, shuffled"
for seed in 1 2 3; do
  build/tests/farm_tests --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 ||
    { echo "test: the shuffled suite (seed $seed) failed" >&2; exit 1; }
done
if [ "$quick" -eq 1 ]; then exit 0; fi

echo "== browser build and tests"
# The WebAssembly build (build-web/site), then the browser tests in Debian's
# Chromium in phone emulation, driven by the pinned puppeteer-core (which
# downloads no browser). About 7 minutes on 2 cores (a clean clone: 4 to build, 3 to test).
scripts/web.sh
scripts/install_missing.sh chromium
node --test tests/web/*.test.mjs

echo "== clang build with AddressSanitizer and UBSan"
clang_packages=(clang libclang-rt-dev)
missing=()
for p in "${clang_packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  echo "test: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
san=build-san
CXX=clang++ cmake -S . -B "$san" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFARM_SANITIZE=ON \
  -DFARM_FUZZ=ON -DFARM_WERROR=ON -DFARM_BUILD_TESTS=ON -DFARM_BUILD_BENCH=OFF >/dev/null
cmake --build "$san" -j"$jobs"

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Mesa's GL driver, unloaded when SDL quits, leaves allocations LeakSanitizer
# cannot attribute, so the suite runs without leak checks; the fuzzers and the
# soak below (no GL) keep them.
# The generated-files check compares data the g++ leg already compared. The
# slower players' runs and the saved runs walk the same code as the full-speed
# player's run of each level, which stays: under the sanitizers they would
# double this leg on a two-core machine.
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir "$san" --output-on-failure -j"$jobs" -LE generated \
  -E '^bot[.](steady|casual|replay)[.]'
export ASAN_OPTIONS=detect_leaks=1

echo "== fuzzing, 60 seconds a target"
fuzz() {  # target, seed files...
  local target=$1
  shift
  local corpus="$san/fuzz/corpus-$target"
  rm -rf "$corpus"
  mkdir -p "$corpus" "$san/fuzz/crashes"
  cp "$@" "$corpus/"
  echo "-- $target: $# seeds"
  local log="$san/fuzz/$target.log" status=0
  "$san/tests/fuzz/$target" -max_total_time=60 -max_len=131072 -timeout=25 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$san/fuzz/crashes/$target-" "$corpus" >"$log" 2>&1 ||
    status=$?
  grep -E "^(#[0-9]+[[:space:]]+(INITED|DONE)|Done [0-9]+ runs|stat::(number_of_executed_units|peak_rss_mb))" "$log" || true
  if [ "$status" -ne 0 ]; then
    tail -60 "$log" >&2
    echo "test: $target failed (exit $status); inputs that broke it are in $san/fuzz/crashes/" >&2
    return 1
  fi
  echo "-- $target: no crashes"
}
# Both at once: each fuzzer keeps to one core.
fuzz fuzz_scene_loader assets/scenes/*.json assets/templates/*.json &
scenes_fuzz=$!
fuzz fuzz_script_parser scripts/examples/*.script &
scripts_fuzz=$!
wait "$scenes_fuzz" || exit 1
wait "$scripts_fuzz" || exit 1

echo "== random-tapping soak of the career levels"
levels=$(grep -o 'GameLevel-[0-9]*' assets/scenes/build.json)
# One seed a level, the two seeds taking turns down the career: random taps
# reach the menu now and then, and a tap on its Daily farm button makes and
# proves a day's level, seconds of work under the sanitizers each time.
runs=()
turn=0
for level in $levels; do
  seed=$((turn % 2 + 1))
  turn=$((turn + 1))
  runs+=("$level $seed")
  script="$san/soak-$level-$seed.script"
  # Taps anywhere on the screen, held presses, the level's debug and pause
  # keys, and restarts (R), with a few frames between.
  awk -v seed="$seed" -v events=1500 'BEGIN {
    srand(seed)
    print "wait 0.1"; print "tap StartBtn"
    split("M D B P Escape Space", keys, " ")
    for (i = 0; i < events; ++i) {
      r = rand()
      x = sprintf("%.2f", rand() * 17 - 8.5); y = sprintf("%.2f", rand() * 9.6 - 4.8)
      if (r < 0.80) print "tapat " x " " y
      else if (r < 0.90) { print "press " x " " y; print "frames " int(rand() * 30); print "release " x " " y }
      else if (r < 0.98) print "key " keys[int(rand() * 6) + 1]
      else print "key R"
      print "frames " int(rand() * 20)
    }
  }' >"$script"
  echo "-- $level, seed $seed: $(grep -c . "$script") script lines"
done
# The runs are independent: as many at once as there are cores. A run that
# fails shows its log's end and stops the rest (xargs gives up on status 255).
soak_one() {  # level seed
  "$san/farmstead" --headless --scene "$1" --seed "$2" --script "$san/soak-$1-$2.script" \
    2>"$san/soak-$1-$2.log" ||
    { tail -50 "$san/soak-$1-$2.log" >&2; echo "test: the soak of $1 (seed $2) failed" >&2; exit 255; }
}
export -f soak_one
export san
printf '%s\n' "${runs[@]}" |
  xargs -P "$jobs" -n 2 bash -c 'soak_one "$@"' soak ||
  { echo "test: the soak failed" >&2; exit 1; }
echo "== all legs passed"
