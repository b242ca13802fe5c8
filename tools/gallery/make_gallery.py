#!/usr/bin/env python3
"""Writes assets/scenes/Gallery.json, the art review scene: every baked texture,
every sheet cell and every text style the game uses, a page at a time.

The texture list and sizes come from the baker's catalogue, read only here: the
scene it writes names textures and nothing else, so the game never needs the
catalogue to load it. Re-run after the baker gains or loses a texture:

    tools/gallery/make_gallery.py [build/assets/textures/catalogue.json] [assets/scenes/Gallery.json]
"""
import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CATALOGUE = ROOT / "build/assets/textures/catalogue.json"
OUT = ROOT / "assets/scenes/Gallery.json"

# The camera shows 17.78 x 10 units at 72 design pixels a unit.
PPU = 72.0
HALF_W, HALF_H = 8.89, 5.0
TOP = 3.95     # content starts below the title bar
BOTTOM = -4.9

BACKGROUND = "#2f3b2c"
TILE = [0.55, 0.76, 0.42, 1]  # the field's grass, which most art sits on
CELL_TILE = [0.62, 0.80, 0.50, 1]
LABEL = [0.93, 0.95, 0.90, 1]
DIM = [0.70, 0.75, 0.66, 1]
NAME_FONT = "DejaVuSans"

# Creature sheets go on pages of eight (every producer of assets/producers.json
# walks, eats and dies; the bear and the dog walk), grass and cage on another;
# every texture that is not a sheet is a single, put on the page its name
# matches first.
PRODUCER_LOOKS = [row["look"] for row in
                  json.loads((ROOT / "assets/producers.json").read_text())["producers"]]
# The first page holds the chicken, the cow, the bear and the dog as it always has.
CREATURE_SHEETS = [f"{look}_{act}" for look in PRODUCER_LOOKS for act in ("walk", "eat", "die")]
CREATURE_SHEETS[6:6] = ["bear_walk", "dog_walk"]
SHEETS_A_PAGE = 8
FIELD_SHEETS = ["grass_grow", "cage"]
LARGE = re.compile(r"^(panel|panel_dark|hud_pill|bar_.*|button_(green|orange|red|blue)|well|"
                   r"storehouse|factory_.*|truck|map_road|bg_.*)$")


def r(x):
    return round(x, 4)


def sprite(name, x, y, w, h, material, z=0.0):
    return {"name": name, "position": [r(x), r(y), z], "scale": [r(w), r(h), 1],
            "components": [{"type": "SpriteRenderer", "material": material}]}


def text(name, x, y, s, size, font=NAME_FONT, color=LABEL, outline=None, align="Center", z=-0.1):
    label = {"type": "TextLabel", "text": s, "font": font, "fontSize": size, "color": color,
             "alignment": align}
    if outline:
        label["outline"] = outline
    return {"name": name, "position": [r(x), r(y), z], "components": [label]}


def fit(tex, box_w, box_h):
    """World size of a texture fitted into a box, never above its baked size."""
    w, h = tex["width"] / PPU, tex["height"] / PPU
    k = min(box_w / w, box_h / h, 1.0)
    return w * k, h * k


def grid_page(title, textures, cols, rows, label_size):
    cell_w = (2 * HALF_W - 0.4) / cols
    cell_h = (TOP - BOTTOM) / rows
    box_w, box_h = cell_w - 0.16, cell_h - label_size - 0.22
    children = []
    for i, tex in enumerate(textures):
        col, row = i % cols, i // cols
        assert row < rows, f"{title}: {len(textures)} textures do not fit {cols} x {rows}"
        cx = -HALF_W + 0.2 + cell_w * (col + 0.5)
        top = TOP - cell_h * row
        tile_y = top - 0.04 - box_h / 2
        name = tex["name"]
        w, h = fit(tex, box_w, box_h)
        children.append(sprite(f"Tile {name}", cx, tile_y, box_w, box_h,
                               {"texture": "white", "color": TILE}, 0.2))
        children.append(sprite(name, cx, tile_y, w, h, {"texture": name}))
        children.append(text(f"Label {name}", cx, top - 0.1 - box_h - label_size / 2 - 0.02,
                             name, label_size))
    return {"name": title, "active": False, "children": children}


def grid_pages(title, textures, cols, rows, label_size):
    """As many grid pages as the textures fill, the second and later numbered."""
    per_page = cols * rows
    return [grid_page(title + ("" if first == 0 else f" {first // per_page + 1}"),
                      textures[first:first + per_page], cols, rows, label_size)
            for first in range(0, max(len(textures), 1), per_page)]


def sheet_block(tex, left, top, cell, gap, label_size):
    """A sheet's cells laid out as in the file, first cell top left, each numbered."""
    cols, rows, name = tex["columns"], tex["rows"], tex["name"]
    objs = [text(f"Label {name}", left, top - label_size / 2, f"{name}  ({cols}\u00d7{rows})",
                 label_size, align="Left")]
    grid_top = top - label_size - 0.1
    for row in range(rows):
        for col in range(cols):
            index = row * cols + col
            x = left + col * (cell + gap) + cell / 2
            y = grid_top - row * (cell + gap) - cell / 2
            material = {"texture": name,
                        "offset": [r(col / cols), r((rows - 1 - row) / rows)],
                        "scale": [r(1 / cols), r(1 / rows)]}
            objs.append(sprite(f"Tile {name} {index}", x, y, cell, cell,
                               {"texture": "white", "color": CELL_TILE}, 0.2))
            objs.append(sprite(f"{name} {index}", x, y, cell, cell, material))
            objs.append(text(f"Index {name} {index}", x - cell / 2 + 0.06, y + cell / 2 - 0.13,
                             str(index), 0.18, color=[0.15, 0.25, 0.1, 0.8], align="Left"))
    return objs


def creature_pages(by_name):
    cols, cell, gap, label = 4, 1.24, 0.06, 0.3
    block_w = (2 * HALF_W - 0.4) / cols
    block_h = label + 0.1 + 3 * cell + 2 * gap + 0.3
    pages = []
    for first in range(0, len(CREATURE_SHEETS), SHEETS_A_PAGE):
        children = []
        for i, name in enumerate(CREATURE_SHEETS[first:first + SHEETS_A_PAGE]):
            left = -HALF_W + 0.2 + block_w * (i % cols) + (block_w - 3 * cell - 2 * gap) / 2
            top = TOP - block_h * (i // cols)
            children += sheet_block(by_name[name], left, top, cell, gap, label)
        number = "" if first == 0 else f" {first // SHEETS_A_PAGE + 1}"
        pages.append({"name": "Creature sheets" + number, "active": False, "children": children})
    return pages


def field_page(by_name):
    children = sheet_block(by_name["grass_grow"], -8.2, TOP, 1.72, 0.08, 0.34)
    children += sheet_block(by_name["cage"], 0.6, TOP, 2.2, 0.1, 0.34)
    return {"name": "Grass and cage", "active": False, "children": children}


# Every font at the sizes the scenes use, then the colour and outline pairs the
# game draws, each on the kind of backdrop it is drawn on.
FONTS = ["Comfortaa-Bold", "DejaVuSans", "DejaVuSans-Bold"]
SIZES = [0.2, 0.34, 0.42, 0.62, 0.8]
SAMPLE = "Eggs 12"
BROWN = "#3b2412"
OUTLINE = [0.23, 0.14, 0.07, 1]
PANEL_STYLES = [("Missions  10 / 10", BROWN), ("Gold prize 500", BROWN),
                ("Gold 2:30", "#c98a00"), ("Fail 4:10", "#c0392b")]
PILL_STYLES = [("75", "#ffffff"), ("00:00", "#ffe7b0")]
FIELD_STYLES = [("2:30", "#ffd23f", OUTLINE), ("4:10", "#ff6b5b", OUTLINE),
                ("Taps: 0", [1, 1, 1, 1], [0.2, 0.13, 0.05, 1])]


def text_page():
    children = []
    y = TOP - 0.15
    for font in FONTS:
        children.append(text(f"Font {font}", -8.5, y, font, 0.24, color=DIM, align="Left"))
        x = -5.6
        for size in SIZES:
            children.append(text(f"{font} {size}", x, y, f"{round(size * PPU)}px", 0.18,
                                 color=DIM, align="Left"))
            children.append(text(f"{font} sample {size}", x, y - 0.2 - size / 2, SAMPLE, size,
                                 font=font, color=LABEL, align="Left"))
            x += 0.6 + len(SAMPLE) * size * 0.6
        y -= 1.2
    # Icons: the game's title font lacks them, so lines holding them fall back to DejaVu.
    children.append(text("Symbols", -8.5, y - 0.1, "\u2605\u2605\u2605   \u2764 3   \u23f1 2:30",
                         0.5, font="DejaVuSans", color=[1, 0.85, 0.3, 1], align="Left"))
    children.append(text("Symbols note", -2.6, y - 0.1,
                         "DejaVu Sans: \u2605 and \u2764 draw; no installed font has \u23f1, "
                         "so timers show the clock texture", 0.2, color=DIM, align="Left"))
    children.append(sprite("Symbols clock", 8.3, y - 0.1, 0.6, 0.6, {"texture": "clock"}))

    # Colours and outlines on their backdrops: a panel, HUD pills, the open field.
    band = y - 0.85
    children.append(sprite("Panel backdrop", -5.6, band - 1.6, 5.4, 3.6, {"texture": "panel"}, 0.2))
    for i, (s, colour) in enumerate(PANEL_STYLES):
        children.append(text(f"Panel style {i}", -5.6, band - 0.45 - 0.72 * i, s, 0.42,
                             font="Comfortaa-Bold", color=colour))
    for i, (s, colour) in enumerate(PILL_STYLES):
        cy = band - 0.7 - 1.3 * i
        children.append(sprite(f"Pill {i}", 0.2, cy, 3.0, 0.75, {"texture": "hud_pill"}, 0.2))
        children.append(text(f"Pill style {i}", 0.2, cy, s, 0.42, font="Comfortaa-Bold",
                             color=colour))
        children.append(text(f"Pill note {i}", 0.2, cy - 0.55, colour, 0.18, color=DIM))
    children.append(sprite("Field backdrop", 5.9, band - 1.6, 5.4, 3.6,
                           {"texture": "bg_field", "offset": [0.05, 0.1], "scale": [0.3, 0.3]},
                           0.2))
    for i, (s, colour, outline) in enumerate(FIELD_STYLES):
        children.append(text(f"Field style {i}", 5.9, band - 0.55 - 1.05 * i, s,
                             0.8 if i == 2 else 0.48, font="Comfortaa-Bold", color=colour,
                             outline=outline))
    children.append(text("Panel note", -5.6, band - 3.6, f"{BROWN}, #c98a00, #c0392b on panel",
                         0.18, color=DIM))
    children.append(text("Field note", 5.9, band - 3.6, "#ffd23f, #ff6b5b, white + brown outline",
                         0.18, color=DIM))
    return {"name": "Text styles", "active": False, "children": children}


def scene_text(roots):
    """The scene as JSON with one object a line, so a review diff reads per object."""
    def one(o):
        return json.dumps(o, ensure_ascii=False)

    parts = []
    for root in roots:
        children = root.get("children")
        if not children:
            parts.append("  " + one(root))
            continue
        head = one({k: v for k, v in root.items() if k != "children"})[:-1]
        body = ",\n".join("    " + one(c) for c in children)
        parts.append(f"  {head}, \"children\": [\n{body}]}}")
    return "{\"objects\": [\n" + ",\n".join(parts) + "\n]}\n"


def main():
    catalogue = Path(sys.argv[1]) if len(sys.argv) > 1 else CATALOGUE
    out = Path(sys.argv[2]) if len(sys.argv) > 2 else OUT
    textures = json.loads(catalogue.read_text())["textures"]
    by_name = {t["name"]: t for t in textures}
    sheets = [t for t in textures if "columns" in t]
    singles = [t for t in textures if "columns" not in t]
    placed = set(CREATURE_SHEETS) | set(FIELD_SHEETS)
    missing = [t["name"] for t in sheets if t["name"] not in placed]
    if missing:
        sys.exit(f"make_gallery: sheets with no page: {', '.join(missing)}")
    small = [t for t in singles if not LARGE.match(t["name"])]
    large = [t for t in singles if LARGE.match(t["name"])]

    pages = [*grid_pages("Icons and buttons", small, 13, 6, 0.16),
             *grid_pages("Panels, buildings and backdrops", large, 8, 5, 0.2),
             *creature_pages(by_name), field_page(by_name), text_page()]
    pages[0]["active"] = True

    chrome = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 5, "background": BACKGROUND}]},
        {"name": "Gallery",
         "components": [{"type": "GalleryController", "pages": [{"ref": p["name"]} for p in pages],
                         "buttonName": "NextPage", "pageLabel": {"ref": "PageTitle"}}]},
        text("PageTitle", -8.6, 4.5, pages[0]["name"], 0.5, font="Comfortaa-Bold",
             color=[1, 1, 1, 1], outline=[0.2, 0.13, 0.05, 1], align="Left"),
        text("Hint", 7.6, 4.5, "N or tap \u25b6 for the next page", 0.24, color=DIM,
             align="Right"),
        {"name": "NextPage", "position": [8.3, 4.5, -0.2], "scale": [0.8, 0.8, 1],
         "components": [{"type": "SpriteRenderer", "material": {"texture": "btn_next"}},
                        {"type": "BoxCollider", "size": [1, 1, 0.2]}]},
    ]
    out.write_text(scene_text(chrome + pages))
    count = sum(len(p["children"]) for p in pages)
    print(f"make_gallery: {len(textures)} textures, {count} objects on {len(pages)} pages -> {out}")


if __name__ == "__main__":
    main()
