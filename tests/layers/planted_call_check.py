#!/usr/bin/env python3
"""Succeeds only when the link check fails on a planted call across the layers:
builds farm_level_planted_alone (the level layer linked alone, plus
tests/layers/planted_call.cpp, which calls into goods/) and expects the link to
stop with an undefined reference to the planted call's target.

Usage: planted_call_check.py BUILD_DIR
"""
import subprocess
import sys

WANTED = ["undefined reference", "TruckManager::refuseSale"]


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    run = subprocess.run(["cmake", "--build", argv[1], "--target", "farm_level_planted_alone"],
                         capture_output=True, text=True)
    report = run.stdout + run.stderr
    if run.returncode == 0:
        print(report + "the link check passed a planted call from level/ into goods/",
              file=sys.stderr)
        return 1
    missing = [w for w in WANTED if w not in report]
    if missing:
        print(report + f"the failed build does not say {missing}: it failed for another reason",
              file=sys.stderr)
        return 1
    print("link check: the planted call from level/ into goods/ does not link")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
