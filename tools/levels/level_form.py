"""The two forms of a level scene for the level writers.

On disk a level is short: its shared objects (HUD, storehouse, truck, well,
panels, animals, factories) are copies of templates in assets/templates/ with
only what differs written out (docs/scene-format.md, "Copies of templates").
The writers change levels in the long form, every object written out in full
as the game builds it; `expand` turns a short scene into the long form and
`shorten` back. Shortening what `expand` gave returns the same file, so a
level read, changed and written again differs only where it was changed.
"""
import copy
import json
import re
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TEMPLATES = ROOT / "assets/templates"
FACTORY_KINDS = ROOT / "assets/factories.json"
PRODUCERS = ROOT / "assets/producers.json"

# The template each shared root object of a level is a copy of.
TEMPLATE_OF = {
    "Main Camera": "LevelCamera", "Background": "LevelBackground", "AmbientLife": "AmbientLife",
    "GameController": "GameController", "MoneyPill": "MoneyPill", "ClockPill": "ClockPill",
    "TimeLimits": "TimeLimits", "MissionsPill": "MissionsPill", "Hunger": "Storehouse",
    "Well": "Well", "HintHand": "HintHand", "PlantingInput": "PlantingInput",
    "RedArrow": "RedArrow", "Truck": "Truck", "MapPicture": "MapPicture",
    "PauseBtn": "PauseButton", "PauseManager": "PauseManager", "PausePlane": "PausePanel",
    "TruckLoadPanel": "TruckLoadPanel", "StartPanel": "StartPanel", "FinishPlane": "ResultPanel",
    "PetShop": "PetShop",
}
# A factory building is a copy of its kind's template, which builds an object of
# the same name (the factory kinds table's "building").
TEMPLATE_OF.update({row["building"]: row["building"]
                    for row in json.loads(FACTORY_KINDS.read_text())["factories"]})
# Animals are copies of the templates the game buys them from, by tag: every
# kind of the producers table.
TEMPLATE_OF_TAG = {row["kind"]: row["kind"]
                   for row in json.loads(PRODUCERS.read_text())["producers"]}

OBJECT_DEFAULTS = {"tag": "Untagged", "active": True, "position": [0, 0, 0],
                   "rotation": [0, 0, 0], "scale": [1, 1, 1], "survivesLoad": False}
OBJECT_KEYS = ["name", "tag", "active", "position", "rotation", "scale", "survivesLoad"]


class FormError(Exception):
    pass


def template_file(name):
    path = TEMPLATES / f"{name}.json"
    if not path.is_file():
        raise FormError(f"no template {name} ({path})")
    return json.loads(path.read_text())


def renamed_refs(value, old, new):
    """A copy of `value` whose references into `old` point into `new`."""
    if old == new:
        return copy.deepcopy(value)
    if isinstance(value, dict):
        if set(value) == {"ref"} and isinstance(value["ref"], str):
            ref = value["ref"]
            if ref == old:
                return {"ref": new}
            if ref.startswith(old + "/"):
                return {"ref": new + ref[len(old):]}
            return dict(value)
        return {k: renamed_refs(v, old, new) for k, v in value.items()}
    if isinstance(value, list):
        return [renamed_refs(v, old, new) for v in value]
    return value


def add_materials(into, more, where):
    for key, value in more.items():
        if key in into and into[key] != value:
            raise FormError(f"{where}: material {key} differs from the scene's")
        into.setdefault(key, copy.deepcopy(value))


def expand_object(obj, materials):
    """The long form of one object; the materials its templates name join `materials`."""
    if "template" not in obj:
        out = copy.deepcopy(obj)
        if "children" in out:
            out["children"] = [expand_object(c, materials) for c in out["children"]]
        return out
    data = template_file(obj["template"])
    add_materials(materials, data.get("materials", {}), obj["template"])
    base = expand_object(data["object"], materials)
    name = obj.get("name", base.get("name", "GameObject"))
    base = renamed_refs(base, base.get("name", "GameObject"), name)
    apply_changes(base, obj, materials)
    return base


def apply_changes(base, change, materials):
    for key in OBJECT_KEYS:
        if key in change:
            base[key] = copy.deepcopy(change[key])
    seen = {}
    for c in change.get("components", []):
        kind = c["type"]
        nth = seen.get(kind, 0)
        seen[kind] = nth + 1
        matches = [x for x in base.get("components", []) if x["type"] == kind]
        if nth >= len(matches):
            raise FormError(f"{base.get('name')}: no {kind} to change")
        matches[nth].update(copy.deepcopy({k: v for k, v in c.items() if k != "type"}))
    for c in change.get("children", []):
        mine = [x for x in base.get("children", []) if x.get("name") == c.get("name")]
        if not mine or "template" in c:
            raise FormError(f"{base.get('name')}: no child {c.get('name')} to change")
        apply_changes(mine[0], c, materials)
    for c in change.get("addChildren", []):
        base.setdefault("children", []).append(expand_object(c, materials))


def expand_base(name, materials):
    """The long form of a scene base: its objects before the scene's own and
    after them; the base's materials join `materials`."""
    data = template_file(name)
    add_materials(materials, data.get("materials", {}), name)
    return ([expand_object(o, materials) for o in data.get("objects", [])],
            [expand_object(o, materials) for o in data.get("objectsAfterScene", [])])


def expand(scene):
    """The long form of a scene: on a base, the base's objects written out
    around the scene's own, the scene's changes made to them."""
    out = {k: copy.deepcopy(v) for k, v in scene.items() if k not in ("base", "changes")}
    materials = out.setdefault("materials", {})
    own = [expand_object(o, materials) for o in scene.get("objects", [])]
    if "base" not in scene:
        out["objects"] = own
        return out
    before, after = expand_base(scene["base"], materials)
    for change in scene.get("changes", []):
        target = [o for o in before + after if o.get("name") == change.get("name")]
        if len(target) != 1:
            raise FormError(f"the base {scene['base']} has no object {change.get('name')}")
        apply_changes(target[0], change, materials)
    out["objects"] = before + own + after
    return out


def same(a, b, materials):
    """Whether two field values build the same thing (a material by name or written out)."""
    if a == b:
        return True
    if isinstance(a, str) and isinstance(b, dict) and a in materials:
        return materials[a] == b
    if isinstance(b, str) and isinstance(a, dict) and b in materials:
        return materials[b] == a
    if isinstance(a, list) and isinstance(b, list) and len(a) == len(b):
        return all(same(x, y, materials) for x, y in zip(a, b))
    if isinstance(a, dict) and isinstance(b, dict) and a.keys() == b.keys():
        return all(same(a[k], b[k], materials) for k in a)
    return False


def is_ref(value):
    return isinstance(value, dict) and set(value) == {"ref"}


def changes(model, obj, materials, where):
    """What turns `model` (a template's long form) into `obj`, as an override."""
    out = {}
    for key in OBJECT_KEYS:
        mine, theirs = obj.get(key, OBJECT_DEFAULTS.get(key)), model.get(key, OBJECT_DEFAULTS.get(key))
        if key == "name" and "name" in obj:
            continue  # the caller names the copy
        if not same(mine, theirs, materials):
            out[key] = copy.deepcopy(mine)
    mine, theirs = obj.get("components", []), model.get("components", [])
    if [c["type"] for c in mine] != [c["type"] for c in theirs]:
        raise FormError(f"{where}: components {[c['type'] for c in mine]} are not the template's "
                        f"{[c['type'] for c in theirs]}")
    comps = []
    for c, t in zip(mine, theirs):
        # A reference left out is no reference: say so over the template's.
        diff = {k: None for k, v in t.items() if k not in c and is_ref(v)}
        lost = [k for k in t if k not in c and k not in diff]
        if lost:
            raise FormError(f"{where}: {c['type']} leaves out the template's {lost}")
        diff.update({k: copy.deepcopy(v) for k, v in c.items()
                     if k != "type" and not same(v, t.get(k), materials)})
        comps.append(dict({"type": c["type"]}, **diff))
    # Entries of one type are matched in order: an unchanged one stays when a
    # later one of its type changes.
    kept = [c for i, c in enumerate(comps)
            if len(c) > 1 or any(len(d) > 1 and d["type"] == c["type"] for d in comps[i + 1:])]
    if kept:
        out["components"] = kept
    kids, model_kids = obj.get("children", []), model.get("children", [])
    names = [k.get("name") for k in kids]
    if names[:len(model_kids)] != [k.get("name") for k in model_kids]:
        raise FormError(f"{where}: children {names} do not start with the template's")
    kid_changes = []
    for k, t in zip(kids, model_kids):
        d = changes(t, k, materials, f"{where}/{k.get('name')}")
        if d:
            kid_changes.append(dict({"name": k["name"]}, **d))
    if kid_changes:
        out["children"] = kid_changes
    if len(kids) > len(model_kids):
        out["addChildren"] = [copy.deepcopy(k) for k in kids[len(model_kids):]]
    return out


def template_for(obj):
    return TEMPLATE_OF.get(obj.get("name")) or TEMPLATE_OF_TAG.get(obj.get("tag"))


def shorten_object(obj, materials):
    name = template_for(obj)
    if name is None or not (TEMPLATES / f"{name}.json").is_file():
        return copy.deepcopy(obj)
    data = template_file(name)
    model_materials = dict(materials)
    add_materials(model_materials, data.get("materials", {}), name)
    model = expand_object(data["object"], model_materials)
    model = renamed_refs(model, model.get("name", "GameObject"), obj.get("name", "GameObject"))
    out = {"template": name}
    if obj.get("name", "GameObject") != model.get("name", "GameObject"):
        out["name"] = obj.get("name", "GameObject")
    out.update(changes(model, obj, model_materials, obj.get("name")))
    return out


def strings_in(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for v in value.values():
            yield from strings_in(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings_in(v)


def shorten(scene):
    """The short form of a long scene: shared objects as template copies, and
    only the materials the scene itself still names."""
    out = {k: copy.deepcopy(v) for k, v in scene.items() if k not in ("materials", "objects")}
    materials = scene.get("materials", {})
    objects = [shorten_object(o, materials) for o in scene["objects"]]
    named = set(strings_in(objects))
    kept = {k: materials[k] for k in sorted(materials) if k in named}
    result = {}
    if kept:
        result["materials"] = kept
    result.update(out)
    result["objects"] = objects
    return result


def shorten_on_base(scene, base, own=None):
    """The short form of a long scene made on the base `base`: the changes of
    the base's objects, and the scene's own objects as template copies (`own`
    when the caller has them in that form already)."""
    materials = copy.deepcopy(scene.get("materials", {}))
    before, after = expand_base(base, materials)
    objects = scene["objects"]
    ends = [o.get("name") for o in objects[:len(before)]] + \
           [o.get("name") for o in objects[len(objects) - len(after):]]
    if ends != [o.get("name") for o in before + after]:
        raise FormError(f"the scene's objects do not stand around its own as the base {base}'s do")
    changed = []
    for model, obj in zip(before + after, objects[:len(before)] + objects[len(objects) - len(after):]):
        diff = changes(model, obj, materials, obj.get("name"))
        if diff:
            changed.append(dict({"name": obj["name"]}, **diff))
    if own is None:
        own = [shorten_object(o, materials) for o in objects[len(before):len(objects) - len(after)]]
    named = set(strings_in(changed)) | set(strings_in(own))
    kept = {k: scene["materials"][k] for k in sorted(scene.get("materials", {})) if k in named}
    result = {"base": base}
    if kept:
        result["materials"] = kept
    result.update({k: copy.deepcopy(v) for k, v in scene.items() if k not in ("materials", "objects")})
    if changed:
        result["changes"] = changed
    if own:
        result["objects"] = own
    return result


def dumps(value):
    """JSON as the hand-written scenes look: two-space indents, short lists of
    numbers or names on one line."""
    text = json.dumps(value, indent=2)
    short = re.compile(r"\[\s*((?:-?[0-9.eE+-]+|\"[^\"\n]*\")(?:,\s*(?:-?[0-9.eE+-]+|\"[^\"\n]*\"))*)\s*\]")
    return short.sub(lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]"
                     if len(m.group(1)) < 90 else m.group(0), text)
