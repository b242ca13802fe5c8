#!/usr/bin/env python3
"""Sets every career level's gold and fail times ("times" of its row in
tools/levels/career.json) from runs on the ten tuning seeds 101 to 110, never
the seeds the level table reports; tools/levels/tune.sh first writes the levels
with an open clock (`--open`: a fail time no player reaches), plays the tuning
seeds with all three players and runs this on what they did:

    tools/levels/tune_times.py --open          # every fail time 900 s
    build/farmstead-bot play --seeds 101,...,110 --player full --player steady \\
        --player casual --report /tmp/tune.json
    tools/levels/tune_times.py /tmp/tune.json

The rule, on the times each player took with the clock open:
- gold: the full-speed bot's median time times 1.15, so a player who plays
  well and quickly reaches it;
- fail on levels 1 to 45: the steady player's slowest time times 1.3, so the
  steady player wins them; on levels 1 to 12 also at least the casual
  player's slowest time times 1.15, so a casual player wins them too;
- fail on levels 46 to 60: the steady player's time at a share of its runs
  that falls evenly from 0.9 at level 46 to 0.4 at level 60, so the last
  levels ask more of a steady player level by level, never all at once;
- never less than the full-speed bot's slowest time times 1.3 (it wins
  every level) nor the gold time plus 30 s;
- and above all never more than 1.9 times the steady player's median time,
  so the steady player uses at least half the clock on every level (a run
  lost with the clock open counts as the slowest).
All times are rounded up to 5 s. Then write the levels again
(tools/levels/make_levels.py) and play them on the table's seeds.
"""
import json
import math
import statistics
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import level_form  # noqa: E402

CAREER = Path(__file__).with_name("career.json")
OPEN_CLOCK = 900
LAST_STEADY_LEVEL = 45
LAST_CASUAL_LEVEL = 12


def round5(x):
    return int(5 * math.ceil(x / 5))


def quantile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, max(0, math.ceil(share * len(ordered)) - 1))]


def steady_share(number, last):
    """The share of its tuning runs the steady player wins on a level past 45."""
    if number <= LAST_STEADY_LEVEL:
        return 1.0
    span = max(1, last - LAST_STEADY_LEVEL - 1)
    return 0.9 - 0.5 * min(1.0, (number - LAST_STEADY_LEVEL - 1) / span)


def times_for(number, last, full, steady, casual):
    """[gold, fail] from the players' times (seconds, None for a run not won)."""
    gold = round5(statistics.median(full) * 1.15)
    slow = [t if t is not None else math.inf for t in steady]
    if number <= LAST_STEADY_LEVEL:
        fail = max(slow) * 1.3
    else:
        fail = quantile(slow, steady_share(number, last))
    if number <= LAST_CASUAL_LEVEL:
        fail = max(fail, max(t if t is not None else math.inf for t in casual) * 1.15)
    # A run lost with the clock open was lost to something else (a bear, hunger).
    if math.isinf(fail):
        fail = max(full) * 1.8
    fail = max(fail, max(full) * 1.3, gold + 30)
    # The steady player's median bounds the clock last: a slow full-speed run
    # must not leave that player a clock it never feels.
    middle = statistics.median(slow)
    if not math.isinf(middle):
        fail = min(fail, 1.9 * middle)
    return [gold, round5(fail)]


def main():
    career = json.loads(CAREER.read_text())
    if sys.argv[1:] == ["--open"]:
        for row in career["levels"]:
            row["times"] = [row["times"][0], OPEN_CLOCK]
        CAREER.write_text(level_form.dumps(career) + "\n")
        return
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    report = json.loads(Path(sys.argv[1]).read_text())
    rows = {f"GameLevel-{row['number']:02d}": row for row in career["levels"]}
    last = max(row["number"] for row in career["levels"])
    for scene in sorted({r["scene"] for r in report}, key=lambda s: int(s.split("-")[1])):
        number = int(scene.split("-")[1])

        def clocks(player):
            return [r["clock"] if r["won"] else None for r in report
                    if r["scene"] == scene and r.get("player", "full") == player
                    and not r.get("upgrades")]

        full, steady, casual = clocks("full"), clocks("steady"), clocks("casual")
        if not full or None in full or not steady:
            print(f"{scene}: the full-speed bot did not win every tuning run; times kept")
            continue
        rows[scene]["times"] = times_for(number, last, full, steady, casual)
        won = sum(t is not None for t in steady)
        print(f"{scene}: full {min(full)}-{max(full)} s, steady won {won}/{len(steady)} "
              f"median {statistics.median([t or OPEN_CLOCK for t in steady])} s, "
              f"gold {rows[scene]['times'][0]}, fail {rows[scene]['times'][1]}")
    CAREER.write_text(level_form.dumps(career) + "\n")


if __name__ == "__main__":
    main()
