#!/usr/bin/env python3
"""Writes the stress scenes the benchmarks load: the first level's field with
100, 300, 1,000 or 3,000 animals (three chickens to a cow) and twice as many
products lying on it, spread evenly and the same on every run. The scenes are written
short: the level's own objects as the level file has them, each animal a copy
of the level's first chicken or cow and each product a copy of a lying egg or
milk, named once in the scene's templates. Rerun after the level's animals or
products change:  python3 bench/scenes/make_stress_scenes.py [OUT_DIR]"""
import copy
import json
import random
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
COUNTS = (100, 300, 1000, 3000)
# Products stay on the field for the whole benchmark.
PRODUCT_LIFE = 3600


def lying(product):
    """A scene template: a product that lies on the field all the benchmark."""
    return {"template": product, "rotation": [0, 180, 0],
            "components": [{"type": "ProductController", "lifeTime": PRODUCT_LIFE}]}


def text(scene):
    """One object a line, so a change shows as the lines it changes."""
    head = {k: v for k, v in scene.items() if k != "objects"}
    lines = [json.dumps(o, separators=(",", ":")) for o in scene["objects"]]
    body = json.dumps(head, indent=1)[:-2]
    return body + ',\n "objects": [\n' + ",\n".join(lines) + "\n ]\n}\n"


def main():
    out_dir = Path(sys.argv[1]) if len(sys.argv) > 1 else HERE
    level = json.loads((ROOT / "assets/scenes/GameLevel-01.json").read_text())
    animals = {"Chicken": "Chicken-1", "Cow": "Cow-1"}
    model = {kind: next(o for o in level["objects"] if o.get("name") == name)
             for kind, name in animals.items()}
    base = [o for o in level["objects"] if o.get("name") not in animals.values()
            and o.get("template") not in animals]
    for count in COUNTS:
        rng = random.Random(count)
        scene = {k: copy.deepcopy(v) for k, v in level.items() if k != "objects"}
        scene["templates"] = dict(scene.get("templates", {}), LyingEgg=lying("Egg"),
                                  LyingMilk=lying("Milk"))
        objects = copy.deepcopy(base)
        for i in range(count):
            kind = "Cow" if i % 4 == 3 else "Chicken"
            animal = copy.deepcopy(model[kind])
            x, y = rng.uniform(-4, 4), rng.uniform(-2, 1.8)
            animal["name"] = f"{kind}-{i + 1}"
            animal["position"] = [round(x, 3), round(y, 3), round(-0.1 + y / 100, 4)]
            objects.append(animal)
        for i in range(2 * count):
            x, y = rng.uniform(-4, 4), rng.uniform(-2, 1.8)
            objects.append({"template": "LyingMilk" if i % 4 == 3 else "LyingEgg",
                            "name": f"PetProduct-{i + 1}",
                            # Where an animal standing there lays it: at its depth.
                            "position": [round(x, 3), round(y, 3), round(-0.1 + y / 100, 4)]})
        scene["objects"] = objects
        path = out_dir / f"Stress-{count}.json"
        path.write_text(text(scene))
        print("wrote", path)


if __name__ == "__main__":
    main()
