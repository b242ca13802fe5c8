#!/usr/bin/env python3
"""Writes the levels of animals for sale and bears (GameLevel-05, 06, 07) from
the base level, with make_levels.py's mission pill and animal placing: each
gets the animal shop ("Button-Pet-01" and on, between the truck's stop and the
storehouse), the bear and shadow templates, and level 6 the butcher.

Everything else is the base level's, so a change there reaches these levels
when this is run again. They are written in the short form, as make_levels.py
writes its levels.

    tools/levels/make_bear_levels.py

After writing levels, play them and save the runs:
    build/farmstead-bot play --scene GameLevel-05 --scene GameLevel-06 \\
        --scene GameLevel-07 --seeds 1,2,3 --save tools/bot/replays
"""
import copy
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import make_levels as ml  # noqa: E402

# Button texture stem and template per shop entry; the third is the dog.
PETS = [("pet_chicken", "Chicken"), ("pet_cow", "Cow"), ("pet_dog", "Dog")]
# Every level has its own spots for its animals, none shared with another level.
LEVELS = [
    {"number": 5, "missions": [("CowRequired", 2), ("MoneyRequired", 600)],
     "startingMoney": 150, "levelGoldTime": 130, "levelFailTime": 220, "starvingGrace": 15,
     "prices": [50, 100], "bears": False,
     "animals": {"Chicken": [[-3.34, -1.43], [1.04, 0.69], [2.92, 0.83]], "Cow": [[2.9, -0.82]]}},
    {"number": 6, "missions": [("MeatRequired", 1), ("EggsRequired", 8)],
     "startingMoney": 100, "levelGoldTime": 100, "levelFailTime": 200, "starvingGrace": 15,
     "prices": [50, 100], "bears": True, "butcher": True,
     "animals": {"Chicken": [[1.74, 0.66], [-0.92, -0.71], [-2.98, -0.98]], "Cow": [[0.49, 1.21]]},
     "hints": ["Cage"]},
    # Two chickens, four wanted, and bears one after another that break their
    # cage a stage a second: a player who taps once a second can hold a bear
    # in its cage but never close it, and has no time left for the farm.
    # The dog is the answer: with it the bears can be left alone.
    {"number": 7, "missions": [("ChickenRequired", 4), ("EggsRequired", 24)], "firstBearAfter": 15,
     "bearRest": [3, 6], "bearBreakInterval": 1,
     "startingMoney": 350, "levelGoldTime": 110, "levelFailTime": 200, "starvingGrace": 15,
     "prices": [50, 100, 150], "bears": True,
     "animals": {"Chicken": [[0.67, -0.41], [2.2, -0.69]]}},
]


def pill(width, height):
    cap = height / 2
    middle = width - 2 * cap
    piece = lambda name, x, w, material: {  # noqa: E731
        "name": name, "position": [round(x, 4), 0, 0], "scale": [round(w, 4), height, 1],
        "components": [{"type": "SpriteRenderer", "material": material}]}
    return {"name": "Back", "position": [0, 0, 0], "children": [
        piece("Left", -(middle + cap) / 2, cap, "hud_pill_left"),
        piece("Middle", 0, middle, "hud_pill_middle"),
        piece("Right", (middle + cap) / 2, cap, "hud_pill_right")]}


def pet_shop(prices):
    children = []
    for i, price in enumerate(prices):
        k = "%02d" % (i + 1)
        x = round(i * 1.36, 4)
        children.append({"name": "Button-Pet-" + k, "position": [x, 0, 0],
                         "scale": [1.22, 1.22, 1],
                         "components": [
                             {"type": "SpriteRenderer",
                              "material": {"texture": PETS[i][0] + "_off"}},
                             {"type": "BoxCollider", "size": [0.9, 0.9, 0.2]}]})
        children.append({"name": "Price-" + k, "position": [x, -0.63, -0.05], "children": [
            pill(1.16, 0.42),
            {"name": "Coin", "position": [-0.32, 0, -0.05], "scale": [0.32, 0.32, 1],
             "components": [{"type": "SpriteRenderer", "material": "coin"}]},
            {"name": "Text", "position": [0.12, -0.015, -0.05],
             "components": [{"type": "TextLabel", "text": str(price), "fontSize": 0.3,
                             "color": "#ffffff"}]}]})
    return {"name": "PetShop", "position": [1.87, -3.4, -1], "children": children}


def shop_fields(prices):
    n = len(prices)
    return {
        "bear": "Bear", "shadow": "BearShadow",
        "petButtons": [{"ref": "PetShop/Button-Pet-%02d" % (i + 1)} for i in range(n)],
        "petButtonsPriceText": [{"ref": "PetShop/Price-%02d/Text" % (i + 1)} for i in range(n)],
        "petButtonsPrice": prices,
        "petBtnImage": [{"offImage": PETS[i][0] + "_off", "onImage": PETS[i][0] + "_on"}
                        for i in range(n)],
        "availablePets": [PETS[i][1] for i in range(n)],
        "buySfx": "sfx_buy", "notPossibleSfx": "sfx_not_possible"}


def butcher():
    """The AnimalToMeat factory at the top of the field, left of the middle,
    its bar at its right: every level's butcher stands there."""
    return {"name": "Butcher", "position": [-3.6, 2.75, -0.5], "scale": [1.9, 1.9, 1],
            "components": [
                {"type": "SpriteRenderer", "material": {"texture": "factory_meat"}},
                {"type": "BoxCollider", "size": [0.9, 0.9, 0.2]},
                {"type": "AudioSource"},
                {"type": "SizeAnimator"},
                {"type": "FactoryController", "FactoryType": "AnimalToMeat", "requiredItems": 1,
                 "productionTime": 8, "inputItem": "BearPicture", "outputItem": "Meat",
                 "factoryProgressBar": {"ref": "Butcher/Bar"},
                 "clickSfx": "sfx_factory", "notPossibleSfx": "sfx_not_possible"}],
            "children": [
                {"name": "BarBack", "position": [0.56, -0.02, -0.01], "rotation": [0, 0, 90],
                 "scale": [0.78, 0.11, 1],
                 "components": [{"type": "SpriteRenderer", "material": {"texture": "bar_back"}}]},
                {"name": "Bar", "position": [0.56, -0.375, -0.02], "scale": [0.075, 0.71, 1],
                 "children": [{"name": "Fill", "position": [0, 0.5, 0], "rotation": [0, 0, 90],
                               "components": [{"type": "SpriteRenderer",
                                               "material": {"texture": "bar_fill_green"}}]}]}]}


def write_level(base, level):
    scene = copy.deepcopy(base)
    missions = [{"missionType": t, "requiredAmount": a} for t, a in level["missions"]]
    gc = ml.controller(scene)
    gc["missions"] = missions
    for key in ("startingMoney", "levelGoldTime", "levelFailTime", "starvingGrace"):
        gc[key] = level[key]
    if "firstBearAfter" in level:
        gc["firstBearAfter"] = level["firstBearAfter"]
    if "bearRest" in level:
        gc["bearRestMin"], gc["bearRestMax"] = level["bearRest"]
    # A stronger bear is the shared one with its cage broken faster.
    if "bearBreakInterval" in level:
        scene.setdefault("templates", {})["StrongBear"] = {
            "template": "Bear",
            "components": [{"type": "BearManager", "breakInterval": level["bearBreakInterval"]}]}
        gc["bear"] = "StrongBear"
    ml.set_times(gc, f"GameLevel-{level['number']:02d}")
    # From level 4 on a hungry animal can starve, after its alarm.
    gc["animalsStarve"] = True
    # The shop's fields follow isBearAvailable, as a designer lists them.
    fields = {}
    for key, value in gc.items():
        fields[key] = value
        if key == "isBearAvailable":
            fields[key] = level["bears"]
            fields.update(shop_fields(level["prices"]))
    gc.clear()
    gc.update(fields)
    ml.lay_out_missions(scene, missions)
    ml.place_animals(scene, level["animals"])
    # The pointing hand belongs to the first levels, and to the first bear.
    if "hints" in level:
        hand = ml.root(scene, "HintHand")
        ml.component(hand, "HintHand")["steps"] = level["hints"]
    else:
        scene["objects"] = [o for o in scene["objects"] if o.get("name") != "HintHand"]
    at = next(i for i, o in enumerate(scene["objects"]) if o.get("name") == "Hunger")
    added = [pet_shop(level["prices"])] + ([butcher()] if level.get("butcher") else [])
    scene["objects"][at:at] = added
    name = f"GameLevel-{level['number']:02d}"
    (ml.SCENES / f"{name}.json").write_text(ml.dumps(ml.level_form.shorten(scene)) + "\n")
    return name


def main():
    base = ml.scene_file("GameLevel-01")
    names = [write_level(base, level) for level in LEVELS]
    print("make_bear_levels: wrote " + ", ".join(names))


if __name__ == "__main__":
    main()
