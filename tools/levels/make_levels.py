#!/usr/bin/env python3
"""Writes every career level (assets/scenes/GameLevel-NN.json) from the one
list of levels in career.json, on the level base assets/templates/LevelBase.json.

The base holds what every level shares (camera, HUD pills, storehouse, well,
truck, map picture, the pause, start, truck and result panels, and the level
controller's wiring to them). A level file is the base plus what makes
the level itself, as career.json gives it per level:

- "missions" ({"missionType", "requiredAmount"}, one to three) and "times"
  ([gold, fail] seconds of level clock, set by tune_times.py);
- any other level controller setting by its field name ("startingMoney",
  "isBearAvailable", "animalsStarve", "starvingGrace", "firstBearAfter", ...), and "bearRest" ([min, max] seconds between bears) and
  "bearBreakInterval" (a bear that breaks its cage faster);
- "pets": the animal shop, one entry a button: a producer kind of
  assets/producers.json ("Sheep", at its row's price), {"kind", "price"}, or
  "Dog" (the guard dog, third if sold); a price alone stands for the shop of
  old, chicken, cow, then the dog. The shop templates hold the usual shop;
  only what differs from it is written out;
- "hints": the pointing hand's steps, and "hintTargets" the objects it points at;
  a level with an animal or a building whose row in assets/producers.json or
  assets/factories.json names a "hint" gets the step "Meet" after its own,
  which teaches each such thing once;
- "factories": [{"template" or "kind", "at": [x, y, z]}], the buildings on the
  field: a template, or a kind of assets/factories.json (its building);
- "animals": {"Chicken": [[x, y], ...], "Sheep": [...]}: copies of the
  templates of producer kinds (assets/producers.json), named Chicken-1 and on,
  drawn nearer the lower they stand;
- "extra": changes of single objects the rules above do not make, by object name.

A level's prizes ("missionPrize", "missionGoldPrize") are not set per row:
they rise with the level number by the rule in assets/upgrades.json, beside
the upgrades' prices.

The career's "regions" ({"name", "levels": [first, last], "title", "backdrop",
"music"}) cover the levels in order, each with its own look: a level's field
backdrop and its tune (the backdrop's SceneMusic) are its region's.

The missions pill lays itself out for the level's missions when the level is
built (MissionPillLayout), the start panel's pictures with it.

    tools/levels/make_levels.py [tools/levels/career.json]

After writing levels, play them: build/farmstead-bot play --seeds 1,2,3
"""
import copy
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import level_form  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
SCENES = ROOT / "assets/scenes"
BASE = "LevelBase"
CAREER = Path(__file__).with_name("career.json")
# The upgrades' prices and the rule the levels' prizes rise by, side by side.
UPGRADES = ROOT / "assets/upgrades.json"

PRODUCERS = {row["kind"]: row for row in
             json.loads((ROOT / "assets/producers.json").read_text())["producers"]}
FACTORY_KINDS = {row["kind"]: row for row in
                 json.loads((ROOT / "assets/factories.json").read_text())["factories"]}
# The guard dog: not a producer, sold as the shop's third animal.
DOG = {"kind": "Dog", "look": "dog", "price": 150}
# The shop a list of prices alone stands for.
OLD_SHOP = ["Chicken", "Cow", "Dog"]
# The animal shop of two buttons (chicken, cow) or three (and the dog); the
# templates hold the buttons' pictures, animals and usual prices.
SHOP_TEMPLATE = {2: "PetShop", 3: "PetShopWithDog"}
# What a row may say besides level controller fields.
ROW_KEYS = {"number", "missions", "times", "pets", "hints", "hintTargets", "factories", "animals",
            "bearRest", "bearBreakInterval", "extra"}


def fail(message):
    sys.exit("make_levels: " + message)


def component(obj, kind):
    for c in obj.get("components", []):
        if c.get("type") == kind:
            return c
    return None


def root(scene, name):
    for o in scene["objects"]:
        if o.get("name") == name:
            return o
    return None


def controller(scene):
    return component(root(scene, "GameController"), "GameController")


def merged(into, change):
    """`into` with the fields of `change` over it; records merge, the rest replaces."""
    out = copy.deepcopy(into)
    for key, value in change.items():
        if isinstance(value, dict) and isinstance(out.get(key), dict):
            out[key] = merged(out[key], value)
        else:
            out[key] = copy.deepcopy(value)
    return out


def own_objects(level):
    """The level's own objects, as copies of templates, in the order they are built."""
    where = f"level {level['number']}"
    objects = []
    hints = list(level.get("hints", []))
    # The pointing hand teaches each new animal and building once (their rows'
    # "hint"): a level that has one meets it after its own steps.
    if teaches(level) and "Meet" not in hints:
        hints.append("Meet")
    if hints:
        hand = {"template": "HintHand"}
        model = component(level_form.template_file("HintHand")["object"], "HintHand")
        fields = {} if hints == model.get("steps") else {"steps": hints}
        fields.update({k: {"ref": v} for k, v in level.get("hintTargets", {}).items()})
        if fields:
            hand["components"] = [dict({"type": "HintHand"}, **fields)]
        objects.append(hand)
    pets = shop(level)
    if pets:
        shop_object = {"template": SHOP_TEMPLATE[len(pets)]}
        model = component(level_form.expand_object(copy.deepcopy(shop_object), {}), "PetShop")
        wanted = {
            "petButtonsPrice": [price for _, _, price in pets],
            "petBtnImage": [{"offImage": f"pet_{look}_off", "onImage": f"pet_{look}_on"}
                            for _, look, _ in pets],
            "availablePets": [kind for kind, _, _ in pets]}
        changed = {k: v for k, v in wanted.items() if model.get(k) != v}
        if changed:
            shop_object["components"] = [dict({"type": "PetShop"}, **changed)]
        objects.append(shop_object)
    for factory in level.get("factories", []):
        if "kind" in factory:
            if factory["kind"] not in FACTORY_KINDS:
                fail(f"{where}: no factory kind {factory['kind']} in assets/factories.json")
            template = FACTORY_KINDS[factory["kind"]]["building"]
        else:
            template = factory["template"]
        objects.append({"template": template, "position": factory["at"]})
    for kind, spots in level.get("animals", {}).items():
        if kind not in PRODUCERS:
            fail(f"{where}: no producer {kind} in assets/producers.json")
        for n, spot in enumerate(spots, start=1):
            x, y = spot[0], spot[1]
            z = spot[2] if len(spot) > 2 else round(-0.1 + y / 100, 4)
            objects.append({"template": kind, "name": f"{kind}-{n}", "position": [x, y, z]})
    return objects


def teaches(level):
    """Whether the level has an animal or a building whose row names a "hint"."""
    kinds = set(level.get("animals", {})) | {kind for kind, _, _ in shop(level)}
    if any(PRODUCERS.get(kind, {}).get("hint") for kind in kinds):
        return True
    buildings = {row["building"]: row for row in FACTORY_KINDS.values()}
    for factory in level.get("factories", []):
        row = FACTORY_KINDS.get(factory.get("kind")) or buildings.get(factory.get("template"))
        if row and row.get("hint"):
            return True
    return False


def region_look(region):
    """The level base's backdrop changed to the region's picture and tune."""
    return {"components": [{"type": "SpriteRenderer", "material": {"texture": region["backdrop"]}},
                           {"type": "SceneMusic", "music": region["music"]}]}


def region_of(regions, number):
    for region in regions:
        if region["levels"][0] <= number <= region["levels"][1]:
            return region
    fail(f"level {number} lies in no region")


def check_regions(regions, count):
    expected = 1
    for region in regions:
        first, last = region["levels"]
        if first != expected or last < first:
            fail(f"region {region['name']} covers levels {first} to {last}; it should start at {expected}")
        expected = last + 1
    if expected != count + 1:
        fail(f"the regions cover levels 1 to {expected - 1}, not the career's 1 to {count}")


def shop(level):
    """The animal shop's buttons in order, as [(kind, picture stem, price)]."""
    where = f"level {level['number']}"
    out = []
    for i, entry in enumerate(level.get("pets", [])):
        if isinstance(entry, (int, float)):
            kind, price = OLD_SHOP[min(i, 2)], entry
        elif isinstance(entry, str):
            kind, price = entry, None
        else:
            kind, price = entry.get("kind"), entry.get("price")
        row = DOG if kind == "Dog" else PRODUCERS.get(kind)
        if row is None:
            fail(f"{where}: the shop sells producers of assets/producers.json or the Dog, not {kind}")
        out.append((kind, row["look"], row["price"] if price is None else price))
    if out and len(out) not in SHOP_TEMPLATE:
        fail(f"{where}: the shop sells 2 or 3 animals")
    # The game's shop sells the guard dog on its third button, and only there.
    dogs = [i for i, (kind, _, _) in enumerate(out) if kind == "Dog"]
    if dogs != ([2] if len(out) == 3 else []):
        fail(f"{where}: a shop of three animals sells the dog third, a shop of two no dog")
    return out


def prize(rule, number):
    """A level's prize by the rule: level 1's, and perLevel more a level, down to a 5."""
    coins = rule["level1"] + rule["perLevel"] * (number - 1)
    return coins - coins % 5


def write_level(level, region, prizes):
    number = level["number"]
    missions = level["missions"]
    if not 1 <= len(missions) <= 3:
        fail(f"level {number}: 1 to 3 missions fit the pill")
    extra = merged({"Background": region_look(region)}, level.get("extra", {}))
    own = [merged(o, extra.get(o.get("name", o["template"]), {})) for o in own_objects(level)]
    materials = {}
    before, after = level_form.expand_base(BASE, materials)
    scene = {"materials": materials,
             "objects": before + [level_form.expand_object(o, materials) for o in own] + after}
    gc = controller(scene)
    gc["missions"] = missions
    gc["levelGoldTime"], gc["levelFailTime"] = level["times"]
    if "missionPrize" in level or "missionGoldPrize" in level:
        fail(f"level {number}: its prizes come from the rule in {UPGRADES.name}")
    gc["missionPrize"] = prize(prizes["win"], number)
    gc["missionGoldPrize"] = prize(prizes["gold"], number)
    for key, value in level.items():
        if key not in ROW_KEYS:
            gc[key] = value
    if "bearRest" in level:
        gc["bearRestMin"], gc["bearRestMax"] = level["bearRest"]
    if "pets" in level:
        gc.update({"bear": "Bear", "shadow": "BearShadow"})
    # A stronger bear is the shared one with its cage broken faster.
    if "bearBreakInterval" in level:
        scene["templates"] = {"StrongBear": {
            "template": "Bear",
            "components": [{"type": "BearManager", "breakInterval": level["bearBreakInterval"]}]}}
        gc["bear"] = "StrongBear"
    names = {o.get("name") for o in before + after}
    for name, change in extra.items():
        if name in names:
            level_form.apply_changes(root(scene, name), change, materials)
    short = level_form.shorten_on_base(scene, BASE, own)
    name = f"GameLevel-{number:02d}"
    (SCENES / f"{name}.json").write_text(level_form.dumps(short) + "\n")
    return name


def write_build_list(names):
    """The levels stand together in career order where the first one stood."""
    build = json.loads((SCENES / "build.json").read_text())
    levels = sorted({n for n in build if n.startswith("GameLevel-")} | set(names),
                    key=lambda n: int(n.split("-")[1]))
    first = next((i for i, n in enumerate(build) if n.startswith("GameLevel-")), len(build))
    others = [n for n in build if not n.startswith("GameLevel-")]
    build = others[:first] + levels + others[first:]
    lines, line = [], []
    for name in build:
        if line and len(", ".join(line + [json.dumps(name)])) > 96:
            lines.append(", ".join(line))
            line = []
        line.append(json.dumps(name))
    lines.append(", ".join(line))
    (SCENES / "build.json").write_text("[" + ",\n ".join(lines) + "]\n")


def main():
    career = Path(sys.argv[1]) if len(sys.argv) > 1 else CAREER
    data = json.loads(career.read_text())
    levels, regions = data["levels"], data["regions"]
    numbers = [level["number"] for level in levels]
    if numbers != list(range(1, len(levels) + 1)):
        fail(f"the levels are numbered {numbers}, not 1 to {len(levels)} in order")
    check_regions(regions, len(levels))
    prizes = json.loads(UPGRADES.read_text())["prizes"]
    names = [write_level(level, region_of(regions, level["number"]), prizes) for level in levels]
    write_build_list(names)
    print("make_levels: wrote " + ", ".join(names))


if __name__ == "__main__":
    main()
