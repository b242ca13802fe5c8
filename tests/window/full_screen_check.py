#!/usr/bin/env python3
"""The game's window on a real X server, with or without a window manager: it
opens wholly on the screen in the game's shape, F11 covers the whole screen
with the whole game (without a window manager it used to draw a zoomed corner
of the game inside the unchanged window), and a second F11 puts the window back
at its size and place with the game as it was.

Runs farmstead-sdl on a private Xvfb display, presses F11 through the X server
(xdotool, the way a keyboard does), and reads the window's geometry (xwininfo)
and the screen's picture (xwd). Skips (exit 77) where Xvfb, those tools or the
window manager asked for are missing.
Usage: full_screen_check.py FARMSTEAD_SDL [--screen WxH] [--window-manager PROGRAM]"""
import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

WINDOW = (1280, 720)
TOOLS = ["Xvfb", "xdotool", "xwininfo", "xwd", "xprop"]
GRID = (16, 9)  # the picture is compared as the mean colours of these cells
SKIP = 77


def wait_for(what, probe, seconds=30.0):
    """Polls probe() until it gives something true; fails with `what` after the deadline."""
    deadline = time.monotonic() + seconds
    while True:
        got = probe()
        if got:
            return got
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.1)


class Display:
    def __init__(self, env):
        self.env = env

    def run(self, *args):
        return subprocess.run(args, env=self.env, check=True, capture_output=True, timeout=60).stdout

    def geometry(self, window):
        """The window's place and size on the screen: (x, y, width, height)."""
        fields = {}
        for line in self.run("xwininfo", "-id", window).decode().splitlines():
            key, _, value = line.strip().partition(":")
            fields[key] = value.strip()
        return tuple(int(fields[k]) for k in
                     ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def cells(self, box):
        """Mean colours of GRID cells over box (x, y, w, h) of the screen's picture."""
        data = self.run("xwd", "-root", "-silent")
        header = struct.unpack(">25I", data[:100])
        size, width, height = header[0], header[4], header[5]
        bits, line, colours = header[11], header[12], header[19]
        if bits not in (24, 32):
            raise AssertionError(f"a screen picture of {bits} bits a pixel; the check reads 24 or 32")
        if header[7] != 0:
            raise AssertionError("a screen picture with the high byte first")
        x0, y0, w, h = box
        if x0 + w > width or y0 + h > height:
            raise AssertionError(f"{box} is not on the {width}x{height} screen")
        step = bits // 8
        pixels = memoryview(data)[size + 12 * colours:]
        out = []
        for cy in range(GRID[1]):
            for cx in range(GRID[0]):
                sums, n = [0, 0, 0], 0
                for y in range(y0 + cy * h // GRID[1], y0 + (cy + 1) * h // GRID[1], 6):
                    row = y * line
                    for x in range(x0 + cx * w // GRID[0], x0 + (cx + 1) * w // GRID[0], 6):
                        b = pixels[row + step * x:row + step * x + 3]
                        r, g, bl = b[2], b[1], b[0]
                        sums[0] += r
                        sums[1] += g
                        sums[2] += bl
                        n += 1
                out.append(tuple(s / n for s in sums))
        return out


def settled_cells(display, box):
    """The picture once the game has drawn and its opening moves are over: two
    looks a moment apart that agree."""
    last = None

    def probe():
        nonlocal last
        now = display.cells(box)
        # Drawn: not one colour (black before the first frame, the clear colour).
        drawn = any(max(abs(p - q) for p, q in zip(cell, now[0])) > 60 for cell in now)
        ready = drawn and last is not None and alike(now, last)
        last = now
        return ready and now

    return wait_for("the game to be drawn", probe)


def difference(a, b):
    """How far two pictures' cells lie apart: the mean and the largest of the
    cells' colour differences (0..255)."""
    d = [max(abs(p - q) for p, q in zip(ca, cb)) for ca, cb in zip(a, b)]
    return sum(d) / len(d), max(d)


def alike(a, b):
    # The menu moves (clouds, animals), so a few cells may differ a little;
    # a different picture (a zoomed corner, black bars) differs in many.
    mean, largest = difference(a, b)
    return mean < 12 and largest < 90


def full_screen_and_back(x, window, screen):
    """Opens, F11, F11 again: the failures seen (none when all went well)."""
    sw, sh = screen

    def settled_place():
        last = None

        def probe():
            nonlocal last
            now = x.geometry(window)
            ready = now == last
            last = now
            return ready and now

        return wait_for("the window to settle", probe)

    windowed = settled_place()
    wx, wy, ww, wh = windowed
    if wx < 0 or wy < 0 or wx + ww > sw or wy + wh > sh:
        return [f"the window opened at {windowed}, not wholly on the {sw}x{sh} screen"]
    if abs(ww * WINDOW[1] - wh * WINDOW[0]) > WINDOW[0]:
        return [f"the window opened {ww}x{wh}, not in the game's shape"]
    first = settled_cells(x, windowed)
    x.run("xdotool", "windowfocus", "--sync", window)
    whole = (0, 0, sw, sh)
    to_full_screen = press_f11(x, window, first, whole, (
        "the window to cover the screen", "the whole game on the whole screen",
        lambda at: f"F11 left the window at {at}, not covering the {sw}x{sh} screen",
        "after F11 the screen does not show the game as the window did"))
    if to_full_screen:
        return to_full_screen
    return press_f11(x, window, first, windowed, (
        "the window back", "the game in the window as before",
        lambda at: f"a second F11 left the window at {at}, not {windowed}",
        "after a second F11 the window does not show the game as before"))


def press_f11(x, window, first, place, words):
    """F11, then the window at `place` showing the game as the `first` cells
    did: the failures seen (none when all went well). `words`: what is
    awaited for the place and for the picture, the place's failure for where
    the window is instead, and the picture's failure."""
    awaiting_place, awaiting_picture, misplaced, unlike = words
    x.run("xdotool", "key", "F11")
    try:
        wait_for(awaiting_place, lambda: x.geometry(window) == place, 15)
    except AssertionError:
        return [misplaced(x.geometry(window))]
    try:
        wait_for(awaiting_picture, lambda: alike(x.cells(place), first), 15)
    except AssertionError:
        return [unlike + ": difference %.1f mean, %.1f largest" % difference(x.cells(place), first)]
    return []


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("--screen", default="1920x1080")
    parser.add_argument("--window-manager", help="run this window manager first")
    args = parser.parse_args()
    screen = tuple(int(v) for v in args.screen.split("x"))
    tools = TOOLS + ([args.window_manager] if args.window_manager else [])
    missing = [t for t in tools if not shutil.which(t)]
    if missing:
        print(f"skipped: {', '.join(missing)} not installed")
        return SKIP
    with tempfile.TemporaryDirectory() as tmp:
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-nolisten", "tcp", "-screen", "0",
             f"{screen[0]}x{screen[1]}x24"], pass_fds=[write_fd], stderr=subprocess.DEVNULL)
        os.close(write_fd)
        started = []
        try:
            with os.fdopen(read_fd) as f:
                number = f.readline().strip()
            if not number:
                print("skipped: Xvfb did not start")
                return SKIP
            env = dict(os.environ, DISPLAY=f":{number}", SDL_VIDEODRIVER="x11",
                       SDL_AUDIODRIVER="dummy")
            x = Display(env)
            log = open(os.path.join(tmp, "log"), "w")
            if args.window_manager:
                started.append(subprocess.Popen([args.window_manager], env=env, stdout=log,
                                                stderr=subprocess.STDOUT))
                # It has taken over the screen once it names itself on the root window.
                wait_for("the window manager", lambda: b"window id #" in subprocess.run(
                    ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                    capture_output=True).stdout)
            started.append(subprocess.Popen([args.game, "--data", os.path.join(tmp, "data")],
                                            env=env, stdout=log, stderr=subprocess.STDOUT))
            window = x.run("xdotool", "search", "--sync", "--name", "^Farmstead$").split()[0]
            failures = full_screen_and_back(x, window, screen)
            for failure in failures:
                print(failure)
            if failures:
                return 1
            print("the window opened on the screen, F11 covered the screen with the game and "
                  "a second F11 put the window back")
            return 0
        finally:
            for run in reversed(started):
                run.terminate()
                try:
                    run.wait(10)
                except subprocess.TimeoutExpired:
                    run.kill()
            xvfb.terminate()
            xvfb.wait(10)


if __name__ == "__main__":
    sys.exit(main())
