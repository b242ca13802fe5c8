#!/usr/bin/env python3
"""The game's two programs: farmstead, which runs headless runs that save no
picture without loading SDL or anything drawing, sound, fonts or images need,
and farmstead-sdl, to which it hands every other run.

Checks the libraries each program needs at exec (its ELF's NEEDED entries and
theirs, as the dynamic loader resolves them), and that farmstead itself still
plays a headless run, and hands a run saving a screenshot over to farmstead-sdl
and a bad script to its own error.
Usage: programs_check.py BUILD_DIR"""
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

# Libraries of windows, sound, fonts, images and OpenGL.
DRAWING = re.compile(r"lib(SDL2|GL|EGL|gbm|X11|xcb|wayland|asound|pulse|freetype|harfbuzz|png|jpeg|webp|tiff)")


def loaded(program):
    """Every library the dynamic loader maps for the program at exec."""
    out = subprocess.run(["ldd", str(program)], check=True, capture_output=True, text=True).stdout
    return [line.split()[0] for line in out.splitlines() if line.strip()]


def main():
    build = Path(sys.argv[1])
    game, sdl = build / "farmstead", build / "farmstead-sdl"
    failures = []
    lean = [lib for lib in loaded(game) if DRAWING.search(lib)]
    if lean:
        failures.append(f"{game} loads {', '.join(lean)} at exec")
    if not any(DRAWING.search(lib) for lib in loaded(sdl)):
        failures.append(f"{sdl} loads no SDL: the check would pass on anything")

    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryDirectory() as tmp:
        shot, dump = Path(tmp) / "shot.png", Path(tmp) / "dump.json"
        run = subprocess.run([str(game), "--headless", "--scene", "GameLevel-01", "--data", tmp,
                              "--dump", str(dump)], env=env, capture_output=True, text=True)
        if run.returncode != 0 or '"GameLevel-01"' not in dump.read_text():
            failures.append(f"a headless run failed ({run.returncode}): {run.stderr[-400:]}")
        run = subprocess.run([str(game), "--headless", "--scene", "GameLevel-01", "--data", tmp,
                              "--screenshot", str(shot)], env=env, capture_output=True, text=True)
        if run.returncode != 0 or not shot.is_file() or shot.read_bytes()[:4] != b"\x89PNG":
            failures.append(f"a screenshot run failed ({run.returncode}): {run.stderr[-400:]}")
        script = Path(tmp) / "bad.script"
        script.write_text("frames 1\nscreenshot\n")
        run = subprocess.run([str(game), "--headless", "--scene", "GameLevel-01", "--script",
                              str(script)], env=env, capture_output=True, text=True)
        if run.returncode != 2:
            failures.append(f"a bad script ended with {run.returncode}, not 2: {run.stderr[-400:]}")
    for f in failures:
        print("programs:", f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
