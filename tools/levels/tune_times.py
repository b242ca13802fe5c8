#!/usr/bin/env python3
"""Sets each written level's gold and fail times in career.json from the bot's
measured play (a report of `farmstead-bot play --report FILE`):

- gold: a good player's time, the bot's median plus a quarter (plus a little
  less on later levels), so a player who plays well reaches it;
- fail: a few times the bot's median, less on later levels (from 2.8 times on
  the first to 2.3 times on the fifteenth), so a new player still wins, yet
  never three times the bot's fastest run (that level would be too easy).

    tools/levels/tune_times.py REPORT [tools/levels/career.json]

Then write the levels again (tools/levels/make_levels.py) and play them.
"""
import json
import math
import statistics
import sys
from pathlib import Path


def round5(x):
    return int(5 * math.ceil(x / 5))


def times(report, number):
    scene = f"GameLevel-{number:02d}"
    return [r["clock"] for r in report if r["scene"] == scene and r["won"]]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    report = json.loads(Path(sys.argv[1]).read_text())
    career = Path(sys.argv[2]) if len(sys.argv) > 2 else Path(__file__).with_name("career.json")
    data = json.loads(career.read_text())
    for level in data["levels"]:
        won = times(report, level["number"])
        if not won:
            print(f"level {level['number']}: no won run in the report; times kept")
            continue
        step = min(level["number"], 15) - 1
        median, fastest = statistics.median(won), min(won)
        gold = round5(median * (1.25 - 0.005 * step))
        fail = round5(median * (2.8 - 0.036 * step))
        fail = min(fail, 5 * math.floor(fastest * 2.95 / 5))
        fail = max(fail, gold + 30)
        level["levelGoldTime"], level["levelFailTime"] = gold, fail
        print(f"level {level['number']}: bot {fastest}-{max(won)} s, gold {gold}, fail {fail}")
    career.write_text(json.dumps(data, indent=1) + "\n")


if __name__ == "__main__":
    main()
