#!/usr/bin/env python3
"""Sets every career level's gold and fail times ("times" of its row in
tools/levels/career.json) from
runs on the ten tuning seeds 101 to 110, never the seeds the level table
reports (1 to 5); tools/levels/tune.sh plays them and runs this:

    build/farmstead-bot play --seeds 101,102,...,110 --player full --player steady \\
        --player casual --report /tmp/tune.json
    tools/levels/tune_times.py /tmp/tune.json

The rule:
- gold: the full-speed bot's median time times 1.15, so a player who plays
  well and quickly reaches it;
- fail: the steady player's slowest won time times 1.4 on levels 1 to 20
  (on levels 1 to 6 the casual player's slowest times 1.3 when that is later),
  and the full-speed bot's slowest times 1.8 on the later levels, whose clock
  is meant to be tight; never less than the gold time plus 30 s. Where a
  player the time is set by lost a tuning run (the clock ran out on it), the
  level's fail time goes up by a fifth and the tuning runs are played again,
  until that player wins them all.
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


def round5(x):
    return int(5 * math.ceil(x / 5))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    report = json.loads(Path(sys.argv[1]).read_text())
    career = json.loads(CAREER.read_text())
    rows = {f"GameLevel-{row['number']:02d}": row for row in career["levels"]}
    times = {scene: row["times"] for scene, row in rows.items()}
    scenes = sorted({r["scene"] for r in report}, key=lambda s: int(s.split("-")[1]))
    for scene in scenes:
        number = int(scene.split("-")[1])

        def runs(player):
            return [r for r in report if r["scene"] == scene and r.get("player", "full") == player]

        def won(player):
            rs = runs(player)
            return [r["clock"] for r in rs] if rs and all(r["won"] for r in rs) else None

        full = won("full")
        if not full:
            print(f"{scene}: the full-speed bot did not win every tuning run; times kept")
            continue
        gold = round5(statistics.median(full) * 1.15)
        if number <= 20:
            steady = won("steady")
            fail = round5(max(steady) * 1.4) if steady else None
            if number <= 6:
                casual = won("casual")
                fail = max(fail, round5(max(casual) * 1.3)) if casual and fail else None
        else:
            fail = round5(max(full) * 1.8)
        note = ""
        if fail is None:
            fail = round5(times.get(scene, [0, statistics.median(full) * 2])[1] * 1.2)
            note = " (a slower player lost a tuning run: play the tuning seeds again)"
        fail = max(fail, gold + 30)
        if scene in rows:
            rows[scene]["times"] = [gold, fail]
        print(f"{scene}: full {min(full)}-{max(full)} s, gold {gold}, fail {fail}{note}")
    CAREER.write_text(level_form.dumps(career) + "\n")


if __name__ == "__main__":
    main()
