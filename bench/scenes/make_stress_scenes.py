#!/usr/bin/env python3
"""Writes the stress scenes the benchmarks load: the first level's field with
100, 300 or 1,000 animals (three chickens to a cow) and twice as many products
lying on it, spread evenly and the same on every run. Rerun after the level's
animals or products change:  python3 bench/scenes/make_stress_scenes.py"""
import copy
import json
import random
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
COUNTS = (100, 300, 1000)
# Products stay on the field for the whole benchmark.
PRODUCT_LIFE = 3600


def renamed(obj, old, new):
    """A copy of an animal object whose references follow its new name."""
    text = json.dumps(obj).replace('"' + old + '/', '"' + new + '/')
    out = json.loads(text)
    out["name"] = new
    return out


def product(template, name, x, y):
    obj = copy.deepcopy(template["object"])
    obj["name"] = name
    obj["position"] = [x, y, -0.75]
    obj["rotation"] = [0, 180, 0]
    for c in obj["components"]:
        if c["type"] == "ProductController":
            c["lifeTime"] = PRODUCT_LIFE
    return obj


def main():
    level = json.loads((ROOT / "assets/scenes/GameLevel-01.json").read_text())
    egg = json.loads((ROOT / "assets/templates/Egg.json").read_text())
    milk = json.loads((ROOT / "assets/templates/Milk.json").read_text())
    chicken = next(o for o in level["objects"] if o["name"] == "Chicken-1")
    cow = next(o for o in level["objects"] if o["name"] == "Cow-1")
    base = [o for o in level["objects"] if o.get("tag") not in ("Chicken", "Cow")]
    for count in COUNTS:
        rng = random.Random(count)
        scene = copy.deepcopy(level)
        objects = copy.deepcopy(base)
        for i in range(count):
            is_cow = i % 4 == 3
            animal = renamed(cow if is_cow else chicken, "Cow-1" if is_cow else "Chicken-1",
                             ("Cow-" if is_cow else "Chicken-") + str(i + 1))
            x, y = rng.uniform(-4, 4), rng.uniform(-2, 1.8)
            animal["position"] = [round(x, 3), round(y, 3), round(-0.1 + y / 100, 4)]
            objects.append(animal)
        for i in range(2 * count):
            x, y = rng.uniform(-4, 4), rng.uniform(-2, 1.8)
            objects.append(product(milk if i % 4 == 3 else egg, "PetProduct-" + str(i + 1),
                                   round(x, 3), round(y, 3)))
        scene["objects"] = objects
        path = HERE / ("Stress-" + str(count) + ".json")
        path.write_text(json.dumps(scene, indent=None, separators=(",", ":")) + "\n")
        print("wrote", path.relative_to(ROOT))


if __name__ == "__main__":
    main()
