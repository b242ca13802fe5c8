#!/usr/bin/env python3
"""Fails when a source file includes a header across a forbidden layer edge, or
when the includes of src/ form a circle.

Who may include whom (docs/architecture.md):
  engine   the engine only
  platform the engine and itself
  shared   the engine and itself
  effects  the engine, shared
  level, field, goods, menus, services
           the engine, shared, effects and their own folder
  bot      the engine, shared, the platform (the headless backends of the
           side game it plays in) and itself
  game     every game folder (the component registry sees them all)
  app      everything

Every .hpp and .cpp below a folder belongs to that folder's layer, however
deep it lies (src/platform/web/ is the platform's).

Usage: include_check.py SRC_DIR
       include_check.py --planted-circle SRC_DIR
       include_check.py --planted-nested SRC_DIR
The last two copy SRC_DIR to a temporary folder, plant a fault and succeed only
if the check fails on it: a circle of includes (shared -> level -> shared), or
an include of level/ from a file in a folder inside platform/.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

GAME = ["shared", "effects", "level", "field", "goods", "menus", "services", "bot"]
SUBSYSTEMS = ["level", "field", "goods", "menus", "services"]
ALLOWED = {
    "engine": {"engine"},
    "platform": {"engine", "platform"},
    "shared": {"engine", "shared"},
    "effects": {"engine", "shared", "effects"},
    "game": {"engine", "game", *GAME},
    "app": {"engine", "platform", "app", "game", *GAME},
}
for s in SUBSYSTEMS:
    ALLOWED[s] = {"engine", "shared", "effects", s}
ALLOWED["bot"] = {"engine", "shared", "platform", "bot"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def sources(src):
    for layer in sorted(os.listdir(src)):
        folder = os.path.join(src, layer)
        if not os.path.isdir(folder):
            continue
        for where, dirs, files in os.walk(folder):
            dirs.sort()
            for name in sorted(files):
                if name.endswith((".hpp", ".cpp")):
                    yield os.path.relpath(os.path.join(where, name), src).replace(os.sep, "/")


def check(src):
    faults = []
    graph = {}
    for path in sources(src):
        layer = path.split("/")[0]
        with open(os.path.join(src, path), encoding="utf-8") as f:
            text = f.read()
        graph[path] = []
        for number, line in enumerate(text.splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(1)
            if "/" not in target:
                continue
            to = target.split("/")[0]
            if not os.path.isdir(os.path.join(src, to)):
                continue
            graph[path].append(target)
            allowed = ALLOWED.get(layer)
            if allowed is None:
                faults.append(f"src/{path}:{number}: folder {layer}/ has no place in the layers")
            elif to not in allowed:
                faults.append(f"src/{path}:{number}: {layer}/ may not include {target} "
                              f"({layer}/ sees {', '.join(sorted(allowed))})")
    faults += circles(graph)
    return faults


def circles(graph):
    """Every include circle among headers and sources, once each."""
    found = []
    seen_cycles = set()
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in graph.get(node, []):
            if nxt not in graph:
                continue
            if state.get(nxt) == 1:
                cycle = stack[stack.index(nxt):] + [nxt]
                key = frozenset(cycle)
                if key not in seen_cycles:
                    seen_cycles.add(key)
                    found.append("include circle: " + " -> ".join("src/" + c for c in cycle))
            elif state.get(nxt) is None:
                visit(nxt)
        stack.pop()
        state[node] = 2

    for node in sorted(graph):
        if state.get(node) is None:
            visit(node)
    return found


# Each planted fault: the files planted (path below src/, text) and what the
# check's report must say about them.
PLANTED = {
    "--planted-circle": (
        [("shared/planted_a.hpp", '#pragma once\n#include "level/planted_b.hpp"\n'),
         ("level/planted_b.hpp", '#pragma once\n#include "shared/planted_a.hpp"\n')],
        ["shared/ may not include level/planted_b.hpp", "include circle:"]),
    "--planted-nested": (
        [("platform/web/planted/deeper.cpp", '#include "level/game_controller.hpp"\n')],
        ["src/platform/web/planted/deeper.cpp:1: platform/ may not include "
         "level/game_controller.hpp"]),
}


def planted(src, kind):
    files, wanted = PLANTED[kind]
    with tempfile.TemporaryDirectory() as tmp:
        copy = os.path.join(tmp, "src")
        shutil.copytree(src, copy)
        for path, text in files:
            os.makedirs(os.path.dirname(os.path.join(copy, path)), exist_ok=True)
            with open(os.path.join(copy, path), "w") as f:
                f.write(text)
        run = subprocess.run([sys.executable, __file__, copy], capture_output=True, text=True)
        print(run.stdout + run.stderr, end="")
        if run.returncode == 0:
            print(f"the check passed the fault {kind} plants", file=sys.stderr)
            return 1
        for line in wanted:
            if line not in run.stdout + run.stderr:
                print(f"the check's report lacks \"{line}\"", file=sys.stderr)
                return 1
        return 0


def main(argv):
    if len(argv) == 3 and argv[1] in PLANTED:
        return planted(argv[2], argv[1])
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    faults = check(argv[1])
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"include check: {len(faults)} fault(s)", file=sys.stderr)
        return 1
    print("include check: every include keeps to the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
