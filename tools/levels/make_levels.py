#!/usr/bin/env python3
"""Writes the later career levels (assets/scenes/GameLevel-NN.json) from a base
level scene and the level list in career.json: per level its missions, starting
money, animals and where they stand, which factories stay on the field (and
"move" for the base's buildings to their place), whether bears come, how soon
("firstBearAfter") and how often after ("bearRest": [min, max] seconds),
whether hungry animals starve ("animalsStarve") and their alarm's grace ("starvingGrace"), and the animal shop's prices. The gold
and fail times come from times.json (tune_times.py); "baseSettings" are the
controller settings of the hand-made base level itself.

Everything else (HUD, storehouse, well, truck, pause page, result panel) is the
base level's, so a change there reaches every written level when this is run
again. The mission pill is laid out for the level's missions. The levels are
written in the short form (level_form.py): copies of the shared templates in
assets/templates/ with only what makes the level itself.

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
# Every level's [gold, fail] times, set by tune_times.py.
TIMES = Path(__file__).with_name("times.json")


def set_times(gc, name):
    times = json.loads(TIMES.read_text()) if TIMES.exists() else {}
    if name in times:
        gc["levelGoldTime"], gc["levelFailTime"] = times[name]

# The mission pill: its right edge stays at the screen's right margin; each
# mission takes a slot, a money mission a wider one (four digits).
PILL_RIGHT = 8.4
CAP_HALF, CAP_OFFSET = 0.18, 0.175
SLOT = {"normal": 2.1082, "money": 2.9307}
SLOT_OVERLAP = 0.56
ICON_INSET = 0.255
LABELS = {"normal": {"Current": 1.2794, "Slash": 1.5374, "Target": 1.7955},
          "money": {"Current": 1.8479, "Slash": 2.106, "Target": 2.364}}
START_STEP = 1.8
PAUSE_X = 0.9  # the pause button's place beside a pill that leaves it room
MISSION_PICTURES = {
    "MoneyRequired": "mission_money", "EggsRequired": "mission_eggs",
    "BreadRequired": "mission_bread", "CakeRequired": "mission_cake",
    "MilkRequired": "mission_milk", "MeatRequired": "mission_meat",
    "ChickenRequired": "mission_chicken", "CowRequired": "mission_cow",
    "BurgerRequired": "mission_burger"}


def dumps(value):
    return level_form.dumps(value)


def fail(message):
    sys.exit("make_levels: " + message)


def components(obj):
    return obj.setdefault("components", [])


def component(obj, kind):
    for c in obj.get("components", []):
        if c.get("type") == kind:
            return c
    return None


def child(obj, name):
    for c in obj.get("children", []):
        if c.get("name") == name:
            return c
    fail(f"base object {obj.get('name')} has no child {name}")


def root(scene, name):
    for o in scene["objects"]:
        if o.get("name") == name:
            return o
    return None


def controller(scene):
    for o in scene["objects"]:
        c = component(o, "GameController")
        if c is not None:
            return c
    fail("the base level has no GameController")


def renamed(obj, old, new):
    """A copy of a root object under a new name, its references following it."""
    text = json.dumps(obj).replace(f'"{old}/', f'"{new}/')
    out = json.loads(text)
    out["name"] = new
    return out


def lay_out_missions(scene, missions):
    pill = root(scene, "MissionsPill")
    kinds = ["money" if m["missionType"] == "MoneyRequired" else "normal" for m in missions]
    inner = sum(SLOT[k] for k in kinds) - SLOT_OVERLAP
    pill["position"][0] = round(PILL_RIGHT - CAP_HALF - CAP_OFFSET - inner / 2, 4)
    back = child(pill, "Back")
    child(back, "Middle")["scale"][0] = round(inner, 4)
    child(back, "Left")["position"][0] = round(-inner / 2 - CAP_OFFSET, 4)
    child(back, "Right")["position"][0] = round(inner / 2 + CAP_OFFSET, 4)
    # A wide pill pushes the pause button left, clear of its rounded end.
    pause = root(scene, "PauseBtn")
    if pause is not None:
        left = pill["position"][0] - inner / 2 - CAP_OFFSET - CAP_HALF
        half = 0.5 * pause.get("scale", [1, 1, 1])[0]
        pause["position"][0] = round(min(PAUSE_X, left - 0.15 - half), 4)
    x = -inner / 2 + ICON_INSET
    for i in range(4):
        slot = child(pill, f"Mission-{i + 1}")
        kind = kinds[i] if i < len(kinds) else kinds[-1]
        slot["position"][0] = round(x, 4)
        slot["active"] = i < len(missions)
        if i < len(missions):
            slot["components"][0]["material"] = MISSION_PICTURES[missions[i]["missionType"]]
            child(slot, "Target")["components"][0]["text"] = str(missions[i]["requiredAmount"])
        for label, offset in LABELS[kind].items():
            child(slot, label)["position"][0] = offset
        x += SLOT[kind]
    start = root(scene, "StartPanel")
    for i in range(4):
        slot = child(start, f"StartMission-{i + 1}")
        slot["active"] = i < len(missions)
        if i < len(missions):
            slot["position"][0] = round((i - (len(missions) - 1) / 2) * START_STEP, 4)
            slot["components"][0]["material"] = MISSION_PICTURES[missions[i]["missionType"]]


def place_animals(scene, animals):
    kept, models = [], {}
    for o in scene["objects"]:
        tag = o.get("tag")
        if tag in ("Chicken", "Cow"):
            models.setdefault(tag, (o, o["name"]))
        else:
            kept.append(o)
    # A kind the base level lacks is copied from the first level.
    for o in scene_file("GameLevel-01")["objects"]:
        if o.get("tag") in ("Chicken", "Cow"):
            models.setdefault(o["tag"], (o, o["name"]))
    at = next(i for i, o in enumerate(kept) if o.get("name") == "PauseBtn")
    made = []
    for tag, spots in animals.items():
        if tag not in models:
            fail(f"the base level has no {tag} to copy")
        model, name = models[tag]
        for n, (x, y) in enumerate(spots, start=1):
            animal = renamed(model, name, f"{tag}-{n}")
            animal["position"] = [x, y, round(-0.1 + y / 100, 4)]
            made.append(animal)
    scene["objects"] = kept[:at] + made + kept[at:]


def keep_pets(scene, count):
    """Only the first `count` animal buttons stay (a level without bears sells no dog)."""
    shop = root(scene, "PetShop")
    if shop is None:
        fail("the level has no animal shop to trim")
    gone = {f"Button-Pet-{i:02d}" for i in range(count + 1, 4)} | {f"Price-{i:02d}" for i in range(count + 1, 4)}
    shop["children"] = [c for c in shop["children"] if c.get("name") not in gone]
    gc = controller(scene)
    for key in ("petButtons", "petButtonsPriceText", "petButtonsPrice", "petBtnImage", "availablePets"):
        if key in gc:
            gc[key] = gc[key][:count]


def keep_factories(scene, kinds):
    def wanted(o):
        f = component(o, "FactoryController")
        return f is None or f.get("FactoryType", "EggToBread") in kinds
    scene["objects"] = [o for o in scene["objects"] if wanted(o)]


def scene_file(name):
    """A level in the long form, every object written out."""
    return level_form.expand(json.loads((SCENES / f"{name}.json").read_text()))


def borrow(scene, donor, names):
    """Root objects copied from another level (replacing same-named ones), with
    the materials they name and, for the animal shop, the controller's fields."""
    for name in names:
        obj = root(donor, name)
        if obj is None:
            fail(f"no object {name} to borrow")
        scene["objects"] = [o for o in scene["objects"] if o.get("name") != name]
        at = next(i for i, o in enumerate(scene["objects"]) if o.get("name") == "PauseBtn")
        scene["objects"].insert(at, copy.deepcopy(obj))
        if name == "PetShop":
            gc, theirs = controller(scene), controller(donor)
            for key in ("petButtons", "petButtonsPriceText", "petButtonsPrice", "petBtnImage",
                        "availablePets", "buySfx", "notPossibleSfx", "bear", "shadow"):
                if key in theirs:
                    gc[key] = copy.deepcopy(theirs[key])
    materials = scene.setdefault("materials", {})
    for key, value in donor.get("materials", {}).items():
        materials.setdefault(key, value)


def add_building(scene, donor, spec):
    """A factory building made from another level's: its kind, picture,
    templates and place on the field."""
    model = root(donor, spec["copy"])
    if model is None:
        fail(f"no building {spec['copy']} to copy")
    building = renamed(model, spec["copy"], spec["name"])
    building["position"] = spec["position"]
    component(building, "SpriteRenderer")["material"] = {"texture": spec["texture"]}
    factory = component(building, "FactoryController")
    for key in ("FactoryType", "inputItem", "outputItem", "productionTime", "requiredItems"):
        if key in spec:
            factory[key] = spec[key]
    scene["objects"] = [o for o in scene["objects"] if o.get("name") != spec["name"]]
    at = next(i for i, o in enumerate(scene["objects"]) if o.get("name") == "PauseBtn")
    scene["objects"].insert(at, building)


def write_level(base, level):
    scene = copy.deepcopy(scene_file(level["base"]) if "base" in level else base)
    for donor, names in level.get("borrow", {}).items():
        borrow(scene, scene_file(donor), names)
    for spec in level.get("buildings", []):
        add_building(scene, scene_file(spec.get("from", "GameLevel-06")), spec)
    gc = controller(scene)
    # The base level's own bear (level 7's stronger one) and its rest stay
    # there: a written level has the shared bear unless it says otherwise.
    for key in ("bearRestMin", "bearRestMax"):
        gc.pop(key, None)
    if gc.get("bear", "Bear") != "Bear":
        scene.get("templates", {}).pop(gc["bear"], None)
        if not scene.get("templates", True):
            del scene["templates"]
        gc["bear"] = "Bear"
    missions = level["missions"]
    if not 1 <= len(missions) <= 3:
        fail(f"level {level['number']}: 1 to 3 missions fit the pill")
    gc["missions"] = missions
    for key in ("startingMoney", "levelGoldTime", "levelFailTime", "isBearAvailable",
                "animalsStarve", "starvingGrace", "firstBearAfter", "petButtonsPrice", "missionPrize",
                "missionGoldPrize"):
        if key in level:
            gc[key] = level[key]
    if "bearRest" in level:
        gc["bearRestMin"], gc["bearRestMax"] = level["bearRest"]
    set_times(gc, f"GameLevel-{level['number']:02d}")
    lay_out_missions(scene, missions)
    if "animals" in level:
        place_animals(scene, level["animals"])
    if "pets" in level:
        keep_pets(scene, level["pets"])
    if "factories" in level:
        keep_factories(scene, level["factories"])
    # Buildings of the base level moved to their place in every level.
    for name, position in level.get("move", {}).items():
        building = root(scene, name)
        if building is None:
            fail(f"level {level['number']}: no {name} to move")
        building["position"] = position
    # The pointing hand belongs to the first levels only.
    if "hints" in level and root(scene, "HintHand") is None:
        borrow(scene, scene_file("GameLevel-01"), ["HintHand"])
    hand = root(scene, "HintHand")
    if "hints" in level:
        hint = component(hand, "HintHand")
        hint["steps"] = level["hints"]
        for field, name in (("truck", "Truck"), ("bakery", "Bakery")):
            if root(scene, name) is not None:
                hint[field] = {"ref": name}
    else:
        scene["objects"] = [o for o in scene["objects"] if o.get("name") != "HintHand"]
    name = f"GameLevel-{level['number']:02d}"
    out = SCENES / f"{name}.json"
    out.write_text(dumps(level_form.shorten(scene)) + "\n")
    return name


def main():
    career = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).with_name("career.json")
    data = json.loads(career.read_text())
    base = scene_file(data["base"])
    # The base level is written by hand: only its times and the settings the
    # career gives it are written here, and it is put back in the short form.
    gc = controller(base)
    gc.update(data.get("baseSettings", {}))
    set_times(gc, data["base"])
    (SCENES / f"{data['base']}.json").write_text(dumps(level_form.shorten(base)) + "\n")
    names = [write_level(base, level) for level in data["levels"]]
    # The levels stand together in career order where the first one stood.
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
    print("make_levels: wrote " + ", ".join(names))


if __name__ == "__main__":
    main()
