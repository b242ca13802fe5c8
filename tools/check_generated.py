#!/usr/bin/env python3
"""Runs every generator of checked-in files again in a temporary folder and
fails when what it writes differs from the checked-in file, naming the file and
the command that writes it again:

- the career levels (build/farmstead-levels write, the game's level writer, from
  tools/levels/career.json),
- the stress scenes (bench/scenes/make_stress_scenes.py),
- the art review scene (tools/gallery/make_gallery.py, from the baker's catalogue),
- the level table docs/levels.md (the three players play every level on seeds 11 to 20,
  never used to tune the levels, on a farm without upgrades and on one with every
  upgrade at its last tier).

It also loads every career level in the game twice, as the file has it and in
the long form the level writer changes (build/farmstead-levels expand), and
fails when the two build different states: the writer must read levels as the
game does.

    tools/check_generated.py --build BUILD [--bot BUILD/farmstead-bot] [--no-bot]
        [--game BUILD/farmstead] [--levels BUILD/farmstead-levels] [--plant FILE]

--plant changes the checked-in FILE as this check reads it (not on disk): the
check must then fail, which shows it compares what it claims to.
"""
import argparse
import difflib
import json
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
# The level table's seeds: never the tuning seeds (101 to 110).
TABLE_SEEDS = "11,12,13,14,15,16,17,18,19,20"
# What the generators read and write, copied as they are into the temporary folder.
COPIED = ["tools/levels", "tools/gallery", "bench/scenes", "assets/scenes", "assets/templates",
          "assets/factories.json", "assets/producers.json", "assets/upgrades.json"]
# Folders whose every file is a generator's output or input the generators keep.
COMPARED = ["assets/scenes", "bench/scenes"]
# The farm the level table's upgrade section plays: every upgrade at its last tier.
ALL_UPGRADES = "well=3,truck=3,factories=3,animals=3,storehouse=3"
REWRITE = {
    "assets/scenes/Gallery.json": "tools/gallery/make_gallery.py",
    "bench/scenes": "python3 bench/scenes/make_stress_scenes.py",
    "assets/scenes": "build/farmstead-levels write",
    "docs/levels.md": "build/farmstead-bot play --seeds " + TABLE_SEEDS + " --player full "
                      "--player steady --player casual --jobs $(nproc) --report /tmp/bot.json && "
                      "build/farmstead-bot play --seeds " + TABLE_SEEDS + " --player full "
                      "--player steady --player casual --jobs $(nproc) --upgrades " + ALL_UPGRADES
                      + " --report /tmp/bot-up.json && "
                      "build/farmstead-bot table --report /tmp/bot.json --report /tmp/bot-up.json "
                      "--out docs/levels.md",
}


def jobs():
    """The bot's threads: as many as nproc would give (it honours OMP_NUM_THREADS)."""
    try:
        return max(1, int(os.environ.get("OMP_NUM_THREADS", "")))
    except ValueError:
        return max(1, len(os.sched_getaffinity(0)))


def run(command, cwd):
    done = subprocess.run(command, cwd=cwd, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"check_generated: {' '.join(map(str, command))} failed:\n{done.stdout}{done.stderr}")


def long_form_differences(game, levels_tool, build_assets, work):
    """The career levels whose long form builds another state than their file."""
    assets = work / "long-assets"
    (assets / "scenes").mkdir(parents=True)
    for part in build_assets.iterdir():
        if part.name != "scenes":
            os.symlink(part, assets / part.name)
    shutil.copy(build_assets / "scenes/build.json", assets / "scenes/build.json")
    levels = sorted(p.stem for p in (ROOT / "assets/scenes").glob("GameLevel-*.json"))
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    differ = []
    for name in levels:
        run([levels_tool, "--root", ROOT, "expand", ROOT / f"assets/scenes/{name}.json",
             assets / f"scenes/{name}.json"], work)
        states = []
        for where in (build_assets, assets):
            dump = work / f"{name}-{where.name}.json"
            done = subprocess.run([game, "--headless", "--assets", where, "--scene", name,
                                   "--seed", "1", "--dump", dump], capture_output=True, text=True)
            if done.returncode != 0:
                sys.exit(f"check_generated: {name} from {where} does not load:\n{done.stderr}")
            states.append(dump.read_text())
        if states[0] != states[1]:
            differ.append(name)
    return differ, len(levels)


def rewrite_hint(name):
    for prefix, command in REWRITE.items():
        if name == prefix or name.startswith(prefix + "/"):
            return command
    return "its generator"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True, type=Path)
    parser.add_argument("--bot", type=Path)
    parser.add_argument("--no-bot", action="store_true")
    parser.add_argument("--game", type=Path)
    parser.add_argument("--levels", type=Path)
    parser.add_argument("--plant")
    args = parser.parse_args()
    args.build = args.build.resolve()
    levels_tool = (args.levels or args.build / "farmstead-levels").resolve()
    python = sys.executable

    with tempfile.TemporaryDirectory(prefix="farm-generated-") as tmp:
        work = Path(tmp)
        for part in COPIED:
            if (ROOT / part).is_dir():
                shutil.copytree(ROOT / part, work / part)
            else:
                (work / part).parent.mkdir(parents=True, exist_ok=True)
                shutil.copy(ROOT / part, work / part)
        run([levels_tool, "write"], work)
        run([python, "bench/scenes/make_stress_scenes.py"], work)
        catalogue = args.build / "assets/textures/catalogue.json"
        if not catalogue.is_file():
            sys.exit(f"check_generated: no baked catalogue at {catalogue} (build the game first)")
        run([python, "tools/gallery/make_gallery.py", catalogue, "assets/scenes/Gallery.json"], work)

        pairs = []  # (name, written, checked in)
        for folder in COMPARED:
            names = {p.name for p in (work / folder).iterdir() if p.is_file()}
            names |= {p.name for p in (ROOT / folder).iterdir() if p.is_file()}
            pairs += [(f"{folder}/{n}", work / folder / n, ROOT / folder / n) for n in sorted(names)]
        if not args.no_bot:
            bot = args.bot or args.build / "farmstead-bot"
            reports = [work / "bot.json", work / "bot-up.json"]
            # A lost level fails the bot's own tests; the table is still written and compared.
            for report, extra in zip(reports, [[], ["--upgrades", ALL_UPGRADES]]):
                subprocess.run([bot, "play", "--seeds", TABLE_SEEDS, "--jobs", str(jobs()),
                                "--player", "full", "--player", "steady", "--player", "casual",
                                "--report", report] + extra,
                               capture_output=True, text=True)
            run([bot, "table", "--report", reports[0], "--report", reports[1],
                 "--out", work / "levels.md"], work)
            pairs.append(("docs/levels.md", work / "levels.md", ROOT / "docs/levels.md"))

        stale, compared = [], 0
        if args.game:
            differ, compared = long_form_differences(args.game, levels_tool, args.build / "assets", work)
            for name in differ:
                stale.append(name)
                print(f"{name}: its long form (farmstead-levels expand) builds another state "
                      "than its file: the level writers do not read it as the game does\n")
        for name, written, checked_in in pairs:
            new = written.read_text() if written.is_file() else None
            old = checked_in.read_text() if checked_in.is_file() else None
            if name == args.plant and old is not None:
                old += " "
            if new == old:
                continue
            stale.append(name)
            if new is None or old is None:
                print(f"{name}: {'not written by its generator' if new is None else 'not checked in'}")
            else:
                diff = list(difflib.unified_diff(old.splitlines(), new.splitlines(),
                                                 "checked in", "written", lineterm="", n=1))
                print(f"{name} differs from what its generator writes:")
                print("\n".join(diff[:20] + (["..."] if len(diff) > 20 else [])))
            print(f"  write it again with: {rewrite_hint(name)}\n")
    if stale:
        print(f"check_generated: {len(stale)} checked-in file(s) differ from their generators")
        return 1
    print(f"check_generated: {len(pairs)} generated files match"
          + (f"; {compared} levels build the same state in both forms" if compared else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
