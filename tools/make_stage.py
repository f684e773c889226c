#!/usr/bin/env python3
"""Writes the stage scene and its prefabs from the wardrobe and level data.

The scene is generated so that every catalogue piece, level item and board slot stays in step
with the data it comes from. Run it after changing anything under content/data, content/wardrobe
or content/stage, and commit what it writes:  python3 tools/make_stage.py
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def load(path):
    with open(os.path.join(ROOT, path)) as f:
        return json.load(f)


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def node(name, position=None, rotation=None, scale=None, components=None, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    if position is not None:
        n["position"] = [round(v, 4) for v in position]
    if rotation is not None:
        n["rotation"] = [round(v, 4) for v in rotation]
    if scale is not None:
        n["scale"] = [round(v, 4) for v in scale]
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def mesh(name, shape, color, position=(0, 0, 0), scale=(1, 1, 1), rotation=None, material=None):
    renderer = {"type": "MeshRenderer", "mesh": shape, "color": list(color) + [1.0]}
    if material:
        renderer["material"] = material
    return node(name, position, rotation, scale, [renderer])


# --- the runway ground ------------------------------------------------------------------------

RUNWAY_X = -1.43          # between the two lanes (player x = -2.94, rival x = 0.07)
RUNWAY_WIDTH = 6.0
GROUND_TOP = 0.5


def land(name, z_from, z_to, pieces):
    length = (z_from - z_to) / pieces
    children = []
    for i in range(pieces):
        z = z_from - length * (i + 0.5)
        children.append(mesh("%s_Tile%d" % (name, i), "box", (1, 1, 1),
                             position=(RUNWAY_X, GROUND_TOP - 0.25, z),
                             scale=(RUNWAY_WIDTH, 0.5, length * 0.98), material="land_sand"))
    return node(name, children=children)


# --- environment items ------------------------------------------------------------------------

def shape_parts(item):
    """Primitives that draw one copy of an item, in item-local space (y up, base at 0)."""
    c, a = item["color"], item["accent"]
    s = item["shape"]
    if s == "palm":
        return [("Trunk", "cylinder", a, (0, 1.5, 0), (0.3, 3, 0.3)),
                ("Leaves", "sphere", c, (0, 3.1, 0), (2.2, 0.7, 2.2))]
    if s == "pine":
        return [("Trunk", "cylinder", (0.4, 0.28, 0.18), (0, 0.5, 0), (0.35, 1, 0.35)),
                ("Lower", "cone", c, (0, 1.6, 0), (1.8, 1.8, 1.8)),
                ("Upper", "cone", a, (0, 2.7, 0), (1.1, 1.2, 1.1))]
    if s == "snowman":
        return [("Base", "sphere", c, (0, 0.6, 0), (1.2, 1.2, 1.2)),
                ("Body", "sphere", c, (0, 1.45, 0), (0.85, 0.85, 0.85)),
                ("Head", "sphere", c, (0, 2.05, 0), (0.55, 0.55, 0.55)),
                ("Nose", "cone", a, (0, 2.05, 0.3), (0.1, 0.3, 0.1), (90, 0, 0))]
    if s == "rock":
        return [("Stone", "sphere", c, (0, 0.4, 0), (1.6, 0.9, 1.2)),
                ("Pebble", "sphere", a, (0.8, 0.2, 0.3), (0.6, 0.4, 0.5))]
    if s == "flowerbed":
        parts = [("Bed", "box", a, (0, 0.2, 0), (2.4, 0.4, 1.0))]
        for i in range(5):
            parts.append(("Flower%d" % i, "sphere", c, (-1.0 + i * 0.5, 0.55, 0.1 * (i % 2)), (0.35, 0.35, 0.35)))
        return parts
    if s == "lamp":
        return [("Pole", "cylinder", c, (0, 1.5, 0), (0.15, 3, 0.15)),
                ("Light", "sphere", a, (0, 3.1, 0), (0.5, 0.5, 0.5))]
    if s == "speaker":
        return [("Cabinet", "box", c, (0, 0.9, 0), (1.2, 1.8, 1.0)),
                ("Woofer", "cylinder", a, (0, 0.6, 0.5), (0.7, 0.08, 0.7), (90, 0, 0)),
                ("Tweeter", "cylinder", a, (0, 1.4, 0.5), (0.35, 0.08, 0.35), (90, 0, 0))]
    if s == "balloon":
        return [("String", "cylinder", (0.9, 0.9, 0.9), (0, 1.0, 0), (0.03, 2.0, 0.03)),
                ("BalloonA", "sphere", c, (0, 2.3, 0), (0.7, 0.85, 0.7)),
                ("BalloonB", "sphere", a, (0.5, 2.1, 0.2), (0.6, 0.75, 0.6))]
    if s == "column":
        return [("Base", "box", a, (0, 0.15, 0), (1.0, 0.3, 1.0)),
                ("Shaft", "cylinder", c, (0, 2.0, 0), (0.7, 3.5, 0.7)),
                ("Capital", "box", a, (0, 3.85, 0), (1.0, 0.3, 1.0))]
    if s == "hedge":
        return [("Hedge", "box", c, (0, 0.6, 0), (3.0, 1.2, 1.0)),
                ("Top", "box", a, (0, 1.25, 0), (2.8, 0.1, 0.9))]
    if s == "cactus":
        return [("Stem", "capsule", c, (0, 1.2, 0), (0.5, 2.4, 0.5)),
                ("ArmL", "capsule", c, (-0.45, 1.4, 0), (0.3, 0.9, 0.3)),
                ("ArmR", "capsule", c, (0.45, 1.7, 0), (0.3, 0.8, 0.3)),
                ("Bloom", "sphere", a, (0, 2.45, 0), (0.25, 0.2, 0.25))]
    if s == "umbrella":
        return [("Pole", "cylinder", (0.95, 0.95, 0.95), (0, 1.2, 0), (0.08, 2.4, 0.08)),
                ("Canopy", "cone", c, (0, 2.5, 0), (2.4, 0.6, 2.4)),
                ("Trim", "cylinder", a, (0, 2.22, 0), (2.3, 0.05, 2.3))]
    if s == "star":
        return [("Post", "cylinder", (0.7, 0.7, 0.75), (0, 1.0, 0), (0.1, 2.0, 0.1)),
                ("Star", "star", c, (0, 2.4, 0), (1.0, 1.0, 0.3)),
                ("Glow", "sphere", a, (0, 2.4, 0), (0.35, 0.35, 0.35))]
    if s == "crystal":
        return [("Crystal", "cone", c, (0, 1.0, 0), (0.8, 2.0, 0.8)),
                ("Shard", "cone", a, (0.5, 0.5, 0.2), (0.4, 1.0, 0.4))]
    if s == "bench":
        return [("Seat", "box", c, (0, 0.5, 0), (1.8, 0.1, 0.6)),
                ("Back", "box", c, (0, 0.9, -0.25), (1.8, 0.6, 0.08)),
                ("LegL", "box", a, (-0.75, 0.25, 0), (0.1, 0.5, 0.5)),
                ("LegR", "box", a, (0.75, 0.25, 0), (0.1, 0.5, 0.5))]
    if s == "fountain":
        return [("Basin", "cylinder", c, (0, 0.3, 0), (2.2, 0.6, 2.2)),
                ("Water", "cylinder", a, (0, 0.58, 0), (1.9, 0.05, 1.9)),
                ("Spout", "cylinder", c, (0, 1.1, 0), (0.3, 1.2, 0.3)),
                ("Jet", "sphere", a, (0, 1.8, 0), (0.5, 0.4, 0.5))]
    if s == "neonsign":
        return [("Frame", "box", a, (0, 2.0, 0), (2.4, 1.0, 0.15)),
                ("Glow", "box", c, (0, 2.0, 0.09), (2.1, 0.7, 0.04)),
                ("Pole", "cylinder", a, (0, 0.75, 0), (0.12, 1.5, 0.12))]
    if s == "barrel":
        return [("Barrel", "cylinder", c, (0, 0.55, 0), (0.9, 1.1, 0.9)),
                ("Hoop", "cylinder", a, (0, 0.55, 0), (0.95, 0.1, 0.95))]
    if s == "fence":
        parts = [("Rail", "box", c, (0, 0.8, 0), (3.0, 0.12, 0.1)),
                 ("RailLow", "box", c, (0, 0.4, 0), (3.0, 0.12, 0.1))]
        for i in range(4):
            parts.append(("Post%d" % i, "box", a, (-1.4 + i * 0.93, 0.55, 0), (0.15, 1.1, 0.15)))
        return parts
    if s == "cloud":
        return [("PuffA", "sphere", c, (0, 5.0, 0), (2.4, 1.2, 1.4)),
                ("PuffB", "sphere", a, (1.1, 5.2, 0.2), (1.6, 1.0, 1.2)),
                ("PuffC", "sphere", c, (-1.0, 5.1, -0.1), (1.5, 0.9, 1.1))]
    raise SystemExit("env item %s: unknown shape %s" % (item["name"], s))


def env_item(item, slot):
    """One item is a few copies along both sides of the runway, each level's items on their own
    offsets so that items that share a level do not stand in one another."""
    copies = []
    for k in range(4):
        side = -1 if (k + slot) % 2 == 0 else 1
        x = RUNWAY_X + side * (RUNWAY_WIDTH / 2 + 2.5 + (slot % 3) * 1.6)
        z = -6 - k * 18 - (slot * 3.1) % 15
        parts = [mesh(p[0], p[1], p[2], p[3], p[4], p[5] if len(p) > 5 else None) for p in shape_parts(item)]
        copies.append(node("Copy%d" % k, position=(x, GROUND_TOP - 0.5, z), rotation=(0, side * -90 + 180, 0),
                           children=parts))
    return node(item["name"], active=False, children=copies)


def environment(levels, items):
    by_name = {i["name"]: i for i in items}
    slots = {}
    for level in levels:
        for k, name in enumerate(level["itemNames"]):
            slots.setdefault(name, k)
    return node("Environment", children=[env_item(by_name[i["name"]], slots.get(i["name"], 0)) for i in items])


# --- boards -----------------------------------------------------------------------------------

BOARD_COLORS = {"Hair": (0.95, 0.55, 0.75), "Top": (0.55, 0.7, 1.0), "Pants": (0.5, 0.85, 0.7),
                "Shoes": (1.0, 0.75, 0.4), "Hat": (0.8, 0.6, 1.0), "Handheld": (1.0, 0.9, 0.45)}


def board_prefab(kind):
    color = BOARD_COLORS[kind]
    return node("Board" + kind, children=[
        mesh("PostL", "cylinder", (1, 1, 1), (-3.2, 1.6, 0), (0.25, 3.2, 0.25)),
        mesh("PostR", "cylinder", (1, 1, 1), (3.2, 1.6, 0), (0.25, 3.2, 0.25)),
        mesh("Beam", "box", color, (0, 3.3, 0), (6.8, 0.5, 0.3)),
        mesh("Sign", "box", color, (0, 3.3, 0.16), (1.4, 1.0, 0.05)),
    ])


def main():
    levels = [load("data/Level/" + f) for f in sorted(os.listdir(os.path.join(ROOT, "data/Level")))]
    items = load("stage/env_items.json")
    lib = load("data/ResLib/ResLib.json")

    for kind in lib["boardDic"]:
        write("prefabs/" + lib["boardDic"][kind] + ".json", board_prefab(kind))

    level_names = [f[:-5] for f in sorted(os.listdir(os.path.join(ROOT, "data/Level")))]
    managers = node("Managers", children=[
        node("LevelManager", components=[{"type": "LevelManager", "levels": level_names,
                                          "land1": "Stage/Land1", "land2": "Stage/Land2",
                                          "envParent": "Stage/Environment"}]),
        node("ScoreManager", components=[{"type": "ScoreManager"}]),
        node("ResManager", components=[{"type": "ResManager"}]),
        node("AdManager", components=[{"type": "AdManager"}]),
    ])
    stage = node("Stage", children=[
        land("Land1", 8.0, -38.0, 4),
        land("Land2", -38.0, -80.0, 4),
        environment(levels, items),
    ])
    write("scenes/Main.json", {"objects": [managers, stage]})


if __name__ == "__main__":
    main()
