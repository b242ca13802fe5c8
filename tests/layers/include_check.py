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
  game     every game folder (the component registry sees them all)
  app      everything

Usage: include_check.py SRC_DIR
       include_check.py --planted-circle SRC_DIR
The second form copies SRC_DIR to a temporary folder, plants a circle of
includes (shared -> level -> shared) and succeeds only if the check fails on it.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

GAME = ["shared", "effects", "level", "field", "goods", "menus", "services"]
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

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def sources(src):
    for layer in sorted(os.listdir(src)):
        folder = os.path.join(src, layer)
        if not os.path.isdir(folder):
            continue
        for name in sorted(os.listdir(folder)):
            if name.endswith((".hpp", ".cpp")):
                yield layer + "/" + name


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


def planted_circle(src):
    with tempfile.TemporaryDirectory() as tmp:
        copy = os.path.join(tmp, "src")
        shutil.copytree(src, copy)
        with open(os.path.join(copy, "shared", "planted_a.hpp"), "w") as f:
            f.write('#pragma once\n#include "level/planted_b.hpp"\n')
        with open(os.path.join(copy, "level", "planted_b.hpp"), "w") as f:
            f.write('#pragma once\n#include "shared/planted_a.hpp"\n')
        run = subprocess.run([sys.executable, __file__, copy], capture_output=True, text=True)
        print(run.stdout + run.stderr, end="")
        if run.returncode == 0:
            print("the check passed a planted circle of includes", file=sys.stderr)
            return 1
        for wanted in ("shared/ may not include level/planted_b.hpp", "include circle:"):
            if wanted not in run.stdout + run.stderr:
                print(f"the check's report lacks \"{wanted}\"", file=sys.stderr)
                return 1
        return 0


def main(argv):
    if len(argv) == 3 and argv[1] == "--planted-circle":
        return planted_circle(argv[2])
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
