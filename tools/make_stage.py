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
GROUND_TOP = 0.543 # the girls stand on it
RUNWAY_START, RUNWAY_END = 8.0, -80.0
FLOOR_Y = GROUND_TOP - 0.5  # the ground around the raised catwalk; the environment stands on it

# The rival's trap: a hatch in the runway under her end-of-show spot, over a pool.
TRAP_X, TRAP_Z = -0.05, -69.48
HOLE = 1.0                # the opening, a little wider than the hatch that closes it
POOL_DEPTH = -2.0


def tile(name, x_from, x_to, z_from, z_to, y_top=GROUND_TOP, thickness=0.5):
    return mesh(name, "box", (1, 1, 1), position=((x_from + x_to) / 2, y_top - thickness / 2, (z_from + z_to) / 2),
                scale=(x_to - x_from, thickness, z_from - z_to), material="land_sand")


def land(name, z_from, z_to, pieces):
    """Runway tiles and the ground beside them; the level's ground material goes on every child.
    A tile over the trap leaves the trap's opening."""
    left, right = RUNWAY_X - RUNWAY_WIDTH / 2, RUNWAY_X + RUNWAY_WIDTH / 2
    hole_front, hole_back = TRAP_Z + HOLE / 2, TRAP_Z - HOLE / 2
    cuts = [z_from - (z_from - z_to) * i / pieces for i in range(pieces + 1)]
    children = []
    for i in range(pieces):
        a, b = cuts[i], cuts[i + 1]
        front, back = min(a, hole_front), max(b, hole_back)
        if front <= back:
            children.append(tile("%s_Tile%d" % (name, i), left, right, a, b))
            continue
        # Whole rows before and after the opening, and strips either side of it.
        if a > hole_front:
            children.append(tile("%s_Tile%d" % (name, i), left, right, a, hole_front))
        children += [tile("%s_Tile%dL" % (name, i), left, TRAP_X - HOLE / 2, front, back),
                     tile("%s_Tile%dR" % (name, i), TRAP_X + HOLE / 2, right, front, back)]
        if b < hole_back:
            children.append(tile("%s_Tile%dB" % (name, i), left, right, hole_back, b))
    # The ground beside the catwalk, and behind its start and past its end where cameras look.
    wide = 40.0
    children += [tile(name + "_GroundL", left - wide, left, z_from, z_to, FLOOR_Y, 0.1),
                 tile(name + "_GroundR", right, right + wide, z_from, z_to, FLOOR_Y, 0.1)]
    if z_from >= RUNWAY_START:
        children.append(tile(name + "_GroundBack", left - wide, right + wide, z_from + 40, z_from, FLOOR_Y, 0.1))
    if z_to <= RUNWAY_END:
        children.append(tile(name + "_GroundEnd", left - wide, right + wide, z_to, z_to - 40, FLOOR_Y, 0.1))
    return node(name, children=children)


def catwalk():
    """What makes the runway a catwalk whatever the level's ground: dark glossy sides, a bright
    edge with a row of bulbs along each side, and an arch of lights where it begins."""
    length = RUNWAY_START - RUNWAY_END
    mid_z = (RUNWAY_START + RUNWAY_END) / 2
    parts = []
    for side, sign in (("L", -1), ("R", 1)):
        x = RUNWAY_X + sign * (RUNWAY_WIDTH / 2 + 0.03)
        parts.append(mesh("Side" + side, "box", (0.16, 0.12, 0.2), (x, GROUND_TOP - 0.25, mid_z), (0.06, 0.5, length),
                          material="lacquer"))
        parts.append(mesh("Edge" + side, "box", (1.0, 0.9, 0.95), (x - sign * 0.12, GROUND_TOP + 0.012, mid_z),
                          (0.3, 0.024, length), material="lacquer"))
    bulbs = []
    for i in range(int(length / 2.0)):
        z = RUNWAY_START - 1.0 - i * 2.0
        for sign in (-1, 1):
            bulbs.append(mesh("Bulb%d%s" % (i, "L" if sign < 0 else "R"), "sphere_half", (1.0, 0.95, 0.8),
                              (RUNWAY_X + sign * (RUNWAY_WIDTH / 2 - 0.09), GROUND_TOP + 0.024, z), (0.14, 0.14, 0.14),
                              material="glow_warm"))
    arch_z = RUNWAY_START + 0.5
    frame = (0.95, 0.45, 0.7)
    arch = [mesh("PillarL", "rounded_box", frame, (RUNWAY_X - 3.4, 2.6, arch_z), (0.5, 5.2, 0.5), material="lacquer"),
            mesh("PillarR", "rounded_box", frame, (RUNWAY_X + 3.4, 2.6, arch_z), (0.5, 5.2, 0.5), material="lacquer"),
            mesh("Header", "rounded_box", frame, (RUNWAY_X, 5.3, arch_z), (7.3, 0.7, 0.5), material="lacquer"),
            mesh("Star", "star", (1.0, 0.82, 0.25), (RUNWAY_X, 6.3, arch_z), (1.3, 1.3, 0.35), material="gold")]
    for i in range(9):
        arch.append(mesh("Lamp%d" % i, "sphere", (1.0, 0.95, 0.8), (RUNWAY_X - 3.0 + i * 0.75, 5.3, arch_z - 0.27),
                         (0.22, 0.22, 0.1), material="glow_warm"))
    return node("Catwalk", children=parts + [node("Bulbs", children=bulbs), node("Arch", children=arch)])


def trap_pit():
    """The shaft under the hatch's opening down to the pool."""
    half = HOLE / 2
    height = FLOOR_Y - POOL_DEPTH
    y = POOL_DEPTH + height / 2
    walls = [mesh("WallF", "box", (0.55, 0.8, 0.9), (TRAP_X, y, TRAP_Z + half + 0.05), (HOLE + 0.2, height, 0.1), material="pool_tiles"),
             mesh("WallB", "box", (0.55, 0.8, 0.9), (TRAP_X, y, TRAP_Z - half - 0.05), (HOLE + 0.2, height, 0.1), material="pool_tiles"),
             mesh("WallL", "box", (0.55, 0.8, 0.9), (TRAP_X - half - 0.05, y, TRAP_Z), (0.1, height, HOLE), material="pool_tiles"),
             mesh("WallR", "box", (0.55, 0.8, 0.9), (TRAP_X + half + 0.05, y, TRAP_Z), (0.1, height, HOLE), material="pool_tiles")]
    return node("TrapPit", children=walls)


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


def board_symbol(kind, color):
    """A big 3D picture of the kind above the gate, read from either side."""
    ink = (1.0, 1.0, 1.0)
    deep = mix(color, (0.2, 0.1, 0.25), 0.45)
    if kind == "Hair":
        return [mesh("Face", "sphere", (1.0, 0.84, 0.74), (0, 0, 0), (0.62, 0.66, 0.3), material="skin"),
                mesh("HairTop", "sphere", deep, (0, 0.1, -0.03), (0.72, 0.62, 0.36), material="hair"),
                mesh("Tail", "capsule", deep, (0.42, -0.22, -0.05), (0.24, 0.7, 0.24), rotation=(0, 0, 25), material="hair"),
                mesh("Bow", "sphere", ink, (0.33, 0.2, 0.05), (0.2, 0.14, 0.12))]
    if kind == "Top":
        return [mesh("Body", "rounded_box", ink, (0, -0.08, 0), (0.6, 0.7, 0.14), material="cloth_stripes"),
                mesh("SleeveL", "rounded_box", ink, (-0.38, 0.12, 0), (0.3, 0.22, 0.14), rotation=(0, 0, 35)),
                mesh("SleeveR", "rounded_box", ink, (0.38, 0.12, 0), (0.3, 0.22, 0.14), rotation=(0, 0, -35)),
                mesh("Neck", "sphere", deep, (0, 0.27, 0.0), (0.22, 0.12, 0.16))]
    if kind == "Pants":
        return [mesh("Waist", "rounded_box", ink, (0, 0.3, 0), (0.6, 0.16, 0.14)),
                mesh("LegL", "rounded_box", ink, (-0.16, -0.12, 0), (0.26, 0.8, 0.14), rotation=(0, 0, -4)),
                mesh("LegR", "rounded_box", ink, (0.16, -0.12, 0), (0.26, 0.8, 0.14), rotation=(0, 0, 4)),
                mesh("Belt", "rounded_box", deep, (0, 0.3, 0.02), (0.62, 0.05, 0.14))]
    if kind == "Shoes":
        return [mesh("Sole", "rounded_box", ink, (0.05, -0.05, 0), (0.8, 0.1, 0.24), rotation=(0, 0, 18)),
                mesh("Toe", "sphere", ink, (0.36, -0.12, 0), (0.34, 0.2, 0.26)),
                mesh("Heel", "cylinder", deep, (-0.3, -0.3, 0), (0.07, 0.42, 0.07)),
                mesh("Strap", "torus", deep, (0.05, 0.02, 0), (0.34, 0.6, 0.26), rotation=(0, 0, 18))]
    if kind == "Hat":
        return [mesh("Brim", "cylinder", ink, (0, -0.2, 0), (0.95, 0.06, 0.5), rotation=(80, 0, 0)),
                mesh("Crown", "rounded_box", ink, (0, 0.08, 0), (0.5, 0.5, 0.16)),
                mesh("Band", "rounded_box", deep, (0, -0.08, 0.01), (0.52, 0.1, 0.17))]
    if kind == "Handheld":
        return [mesh("Bag", "rounded_box", ink, (0, -0.1, 0), (0.72, 0.5, 0.18), material="cloth_dots"),
                mesh("Handle", "torus", deep, (0, 0.2, 0), (0.46, 0.5, 0.5), rotation=(90, 0, 0)),
                mesh("Clasp", "sphere", deep, (0, 0.02, 0.0), (0.12, 0.12, 0.22), material="gold")]
    raise SystemExit("make_stage: no board symbol for %s" % kind)


# The gate's posts stand on the ground beside the catwalk, clear of the camera's sweep past the
# player's side as she reaches a gate.
POST_X = 4.3


def board_prefab(kind):
    color = BOARD_COLORS[kind]
    trim = mix(color, (1, 1, 1), 0.55)
    sign_y = 4.35
    # Walking into the gate opens the choice for its kind.
    return node("Board" + kind, components=[
        {"type": "TriggerVolume", "center": [0, 1, 0], "size": [RUNWAY_WIDTH, 2, 0.6]}], children=[
        mesh("PostL", "cylinder", trim, (-POST_X, 1.35, 0), (0.25, 3.7, 0.25), material="lacquer"),
        mesh("PostR", "cylinder", trim, (POST_X, 1.35, 0), (0.25, 3.7, 0.25), material="lacquer"),
        mesh("CapL", "sphere", (1.0, 0.95, 0.8), (-POST_X, 3.3, 0), (0.36, 0.36, 0.36), material="glow_warm"),
        mesh("CapR", "sphere", (1.0, 0.95, 0.8), (POST_X, 3.3, 0), (0.36, 0.36, 0.36), material="glow_warm"),
        mesh("Beam", "rounded_box", color, (0, 3.3, 0), (2 * POST_X + 0.4, 0.45, 0.3), material="lacquer"),
        mesh("SignRim", "rounded_box", (1, 1, 1), (0, sign_y, 0), (1.95, 1.95, 0.1), material="gold"),
        mesh("Sign", "rounded_box", color, (0, sign_y, 0), (1.75, 1.75, 0.14), material="lacquer"),
        node("Symbol", position=(0, sign_y, 0), scale=(1.7, 1.7, 2.4), children=board_symbol(kind, color)),
    ])


# --- the two girls, the boyfriend ------------------------------------------------------------
#
# Characters are low-poly figures of primitives on a skeleton of bone objects that ProceduralRig
# poses every frame. Everything is laid out in character space: feet on y = 0, facing +z, her
# right toward +x. At rest no bone is turned, so a part's offset on its bone is its position
# minus the bone's. Body parts hang under the bones; clothing parts stay under their clothing
# object (so hiding the piece hides them) and ride their bones through FollowBone holders.

GIRL_BONES = [
    ("Hips", None, (0, 0.93, 0)), ("Spine", "Hips", (0, 0.09, 0)), ("Chest", "Spine", (0, 0.14, 0)),
    ("Neck", "Chest", (0, 0.17, 0)), ("Head", "Neck", (0, 0.06, 0)),
    ("UpperArmL", "Chest", (-0.155, 0.13, 0)), ("LowerArmL", "UpperArmL", (0, -0.25, 0)), ("HandL", "LowerArmL", (0, -0.23, 0)),
    ("UpperArmR", "Chest", (0.155, 0.13, 0)), ("LowerArmR", "UpperArmR", (0, -0.25, 0)), ("HandR", "LowerArmR", (0, -0.23, 0)),
    ("UpperLegL", "Hips", (-0.085, -0.03, 0)), ("LowerLegL", "UpperLegL", (0, -0.43, 0)), ("FootL", "LowerLegL", (0, -0.4, 0)),
    ("UpperLegR", "Hips", (0.085, -0.03, 0)), ("LowerLegR", "UpperLegR", (0, -0.43, 0)), ("FootR", "LowerLegR", (0, -0.4, 0)),
]

# Taller, broader shoulders, a smaller head for his height.
BOY_BONES = [
    ("Hips", None, (0, 1.0, 0)), ("Spine", "Hips", (0, 0.1, 0)), ("Chest", "Spine", (0, 0.16, 0)),
    ("Neck", "Chest", (0, 0.2, 0)), ("Head", "Neck", (0, 0.07, 0)),
    ("UpperArmL", "Chest", (-0.2, 0.15, 0)), ("LowerArmL", "UpperArmL", (0, -0.28, 0)), ("HandL", "LowerArmL", (0, -0.26, 0)),
    ("UpperArmR", "Chest", (0.2, 0.15, 0)), ("LowerArmR", "UpperArmR", (0, -0.28, 0)), ("HandR", "LowerArmR", (0, -0.26, 0)),
    ("UpperLegL", "Hips", (-0.1, -0.03, 0)), ("LowerLegL", "UpperLegL", (0, -0.47, 0)), ("FootL", "LowerLegL", (0, -0.43, 0)),
    ("UpperLegR", "Hips", (0.1, -0.03, 0)), ("LowerLegR", "UpperLegR", (0, -0.47, 0)), ("FootR", "LowerLegR", (0, -0.43, 0)),
]


class Skeleton:
    def __init__(self, bones):
        self.bones = bones
        self.at, self.path = {}, {}
        for name, parent, offset in bones:
            base = self.at[parent] if parent else (0, 0, 0)
            self.at[name] = tuple(b + o for b, o in zip(base, offset))
            self.path[name] = (self.path[parent] if parent else "Rig") + "/" + name


def part(name, shape, color, bone, at, size, rot=None, mat=None):
    """One primitive of a character, placed in character space at rest."""
    return {"name": name, "mesh": shape, "color": tuple(color), "bone": bone, "at": at, "size": size,
            "rot": rot, "mat": mat}


SIDED_BONES = {"UpperArm", "LowerArm", "Hand", "UpperLeg", "LowerLeg", "Foot"}


def pair(name, shape, color, bone, at, size, rot=None, mat=None):
    """The same part on both sides, mirrored: `at` is the right one's (+x); a limb bone is named
    without its side."""
    x, y, z = at
    left_rot = (rot[0], -rot[1], -rot[2]) if rot else None
    right_bone, left_bone = (bone + "R", bone + "L") if bone in SIDED_BONES else (bone, bone)
    return [part(name + "R", shape, color, right_bone, (x, y, z), size, rot, mat),
            part(name + "L", shape, color, left_bone, (-x, y, z), size, left_rot, mat)]


def renderer(p):
    r = {"type": "MeshRenderer", "mesh": p["mesh"], "color": [round(c, 3) for c in p["color"]] + [1.0]}
    if p["mat"]:
        r["material"] = p["mat"]
    return r


def body_part(sk, p):
    """A part that hangs under its bone."""
    local = [a - b for a, b in zip(p["at"], sk.at[p["bone"]])]
    return node(p["name"], local, p["rot"], p["size"], [renderer(p)])


def worn_parts(sk, owner, parts):
    """A clothing piece's parts, gathered per bone under a holder that rides that bone; the parts
    keep their offsets on it. The holders are children of the piece, so hiding it hides them."""
    by_bone = {}
    for p in parts:
        by_bone.setdefault(p["bone"], []).append(body_part(sk, p))
    return [node("On" + bone, components=[{"type": "FollowBone", "bone": owner + "/" + sk.path[bone]}], children=meshes)
            for bone, meshes in by_bone.items()]


def skeleton_node(sk, parts, extra=None):
    """The bone objects with the body parts under them; extra adds children to named bones."""
    by_bone = {}
    for p in parts:
        by_bone.setdefault(p["bone"], []).append(body_part(sk, p))
    for bone, children in (extra or {}).items():
        by_bone.setdefault(bone, []).extend(children)
    made = {}
    for name, parent, offset in sk.bones:
        made[name] = node(name, offset, children=by_bone.get(name, []))
    for name, parent, _ in sk.bones:
        if parent:
            made[parent].setdefault("children", []).append(made[name])
    return node("Rig", children=[made["Hips"]])


PATTERN_MATERIALS = {"plain": None, "stripes": "cloth_stripes", "dots": "cloth_dots", "floral": "cloth_floral",
                     "sparkle": "cloth_sparkle", "check": "cloth_check"}

WHITE = (1.0, 1.0, 1.0)
GOLD = (1.0, 0.8, 0.3)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


# --- girls: body and face ----------------------------------------------------------------------

GIRLS = {
    # The player: fair skin, warm chestnut hair with a straight fringe, brown eyes.
    "Player": {"skin": (1.0, 0.84, 0.74), "hair": (0.45, 0.25, 0.13), "eyes": (0.32, 0.17, 0.08),
               "lips": (0.93, 0.38, 0.45), "fringe": "straight", "mole": False},
    # The rival: a warmer tan, blue-black hair swept to one side, violet eyes and a beauty mark.
    "Npc": {"skin": (0.87, 0.64, 0.49), "hair": (0.12, 0.1, 0.18), "eyes": (0.45, 0.18, 0.62),
            "lips": (0.75, 0.12, 0.3), "fringe": "swept", "mole": True},
}

HEAD = (0, 1.54, 0)        # centre of the head sphere
HEAD_SIZE = (0.31, 0.32, 0.3)


def head_point(x, y, z):
    return (HEAD[0] + x, HEAD[1] + y, HEAD[2] + z)


# Her own hair: a cap over the crown and a short bob framing the face from behind the cheeks.
HAIR_CAP = (head_point(0, 0.04, -0.018), (0.335, 0.33, 0.325))
HAIR_SIDES = (head_point(0, -0.005, -0.05), (0.345, 0.265, 0.31))


def over_hair(shape, grow=1.05):
    """A hair piece's version of her own cap or sides, grown so hers never shows through."""
    at, size = shape
    return at, tuple(v * grow for v in size)


def girl_body(look):
    skin = look["skin"]
    shade = mix(skin, (0.8, 0.45, 0.4), 0.18)
    parts = [
        part("Pelvis", "sphere", skin, "Hips", (0, 0.93, 0), (0.27, 0.2, 0.19), mat="skin"),
        part("Waist", "capsule", skin, "Spine", (0, 1.05, 0), (0.2, 0.24, 0.15), mat="skin"),
        part("Torso", "capsule", skin, "Chest", (0, 1.2, 0), (0.265, 0.3, 0.175), mat="skin"),
        part("NeckSkin", "cylinder", shade, "Neck", (0, 1.36, 0), (0.065, 0.12, 0.065), mat="skin"),
        part("HeadSkin", "sphere", skin, "Head", HEAD, HEAD_SIZE, mat="skin"),
    ]
    parts += pair("UpperArm", "capsule", skin, "UpperArm", (0.155, 1.165, 0), (0.075, 0.3, 0.075), mat="skin")
    parts += pair("LowerArm", "capsule", skin, "LowerArm", (0.155, 0.925, 0), (0.062, 0.27, 0.062), mat="skin")
    parts += pair("Hand", "sphere", skin, "Hand", (0.155, 0.765, 0.005), (0.06, 0.1, 0.052), mat="skin")
    parts += pair("Thigh", "capsule", skin, "UpperLeg", (0.085, 0.68, 0), (0.13, 0.5, 0.13), mat="skin")
    parts += pair("Shin", "capsule", skin, "LowerLeg", (0.085, 0.27, 0), (0.095, 0.46, 0.095), mat="skin")
    parts += pair("FootSkin", "sphere", skin, "Foot", (0.085, 0.04, 0.05), (0.085, 0.07, 0.2), mat="skin")
    return parts + girl_face(look) + base_hair(look)


def girl_face(look):
    """Big eyes with a shine, lashes, rosy cheeks, a small smile."""
    eye_y, eye_x = -0.025, 0.058
    parts = pair("Eye", "sphere", look["eyes"], "Head", head_point(eye_x, eye_y, 0.132), (0.062, 0.08, 0.03), mat="eye")
    # Both shines on the same side, as from one light.
    parts += [part("Shine" + s, "sphere", WHITE, "Head", head_point(x + 0.012, eye_y + 0.02, 0.146), (0.018, 0.02, 0.01),
                   mat="glow_white") for s, x in (("R", eye_x), ("L", -eye_x))]
    # A thick upper lash line hugging the top of each eye, with a flick at the outer corner; the
    # rival's flick is longer, like a winged liner.
    lash = (0.16, 0.08, 0.09)
    flick = 0.032 if look["fringe"] == "swept" else 0.022
    parts += pair("Lash", "sphere", lash, "Head", head_point(eye_x, eye_y + 0.033, 0.136), (0.074, 0.02, 0.024),
                  rot=(0, 0, -6))
    parts += pair("Flick", "box", lash, "Head", head_point(eye_x + 0.037, eye_y + 0.033, 0.13), (flick, 0.008, 0.012),
                  rot=(0, -25, 28))
    parts += pair("Blush", "sphere", (1.0, 0.58, 0.62), "Head", head_point(0.092, -0.072, 0.098), (0.052, 0.026, 0.02))
    parts.append(part("Smile", "sphere_half", look["lips"], "Head", head_point(0, -0.08, 0.13), (0.048, 0.04, 0.016),
                      rot=(0, 0, 180)))
    if look["mole"]:
        parts.append(part("BeautyMark", "sphere", (0.25, 0.12, 0.1), "Head", head_point(0.05, -0.095, 0.118),
                          (0.012, 0.012, 0.008)))
    return parts


def base_hair(look):
    """Her own short hair under any wig: a cap over the crown and her fringe. Every hair piece
    draws a slightly bigger cap, so this never shows through."""
    hair = look["hair"]
    parts = [part("HairCap", "sphere", hair, "Head", *HAIR_CAP, mat="hair"),
             part("HairSides", "sphere", hair, "Head", *HAIR_SIDES, mat="hair")]
    if look["fringe"] == "swept":
        parts.append(part("Fringe", "sphere", hair, "Head", head_point(-0.03, 0.07, 0.1), (0.3, 0.09, 0.09),
                          rot=(10, 0, -18), mat="hair"))
    else:
        parts.append(part("Fringe", "sphere", hair, "Head", head_point(0, 0.072, 0.1), (0.28, 0.09, 0.09), rot=(10, 0, 0),
                          mat="hair"))
    return parts


# --- girls: the catalogue ----------------------------------------------------------------------

def hair_parts(style, c, a, mat):
    cap = part("Cap", "sphere", c, "Head", *over_hair(HAIR_CAP), mat=mat)
    sides = part("Sides", "sphere", c, "Head", *over_hair(HAIR_SIDES), mat=mat)
    fringe = part("Bangs", "sphere", c, "Head", head_point(0, 0.075, 0.108), (0.3, 0.1, 0.12), rot=(10, 0, 0), mat=mat)
    if style == "pixie":
        spikes = [part("Spike%d" % i, "cone", c, "Head", head_point(x, 0.17, z), (0.08, 0.12, 0.08), rot=(rx, 0, rz), mat=mat)
                  for i, (x, z, rx, rz) in enumerate([(-0.06, 0.02, 20, 25), (0.02, 0.04, 25, -5), (0.08, -0.03, 5, -30)])]
        swept = part("Bangs", "sphere", c, "Head", head_point(0.03, 0.09, 0.1), (0.31, 0.1, 0.14), rot=(0, 0, 16), mat=mat)
        return [cap, sides, swept] + spikes
    if style == "bob":
        # Chin length all round, a blunt fringe and a clip.
        return [cap, part("Sides", "sphere", c, "Head", *over_hair(HAIR_SIDES, 1.13), mat=mat),
                part("Bangs", "sphere", c, "Head", head_point(0, 0.08, 0.11), (0.31, 0.085, 0.12), rot=(8, 0, 0), mat=mat),
                part("Clip", "rounded_box", a, "Head", head_point(0.1, 0.09, 0.12), (0.06, 0.018, 0.02), rot=(0, 0, -20),
                     mat="gold")]
    if style == "curly":
        curls = [part("Curl%d" % i, "sphere", c, "Head", head_point(x, y, z), (0.14, 0.14, 0.14), mat=mat)
                 for i, (x, y, z) in enumerate([(0.15, -0.05, 0.0), (-0.15, -0.05, 0.0), (0.12, -0.14, -0.06),
                                                (-0.12, -0.14, -0.06), (0.0, -0.08, -0.14), (0.0, 0.12, -0.1)])]
        return [cap, sides, fringe] + curls + [part("Flower", "star", a, "Head", head_point(0.14, 0.09, 0.06), (0.08, 0.08, 0.03),
                                             rot=(0, 60, 0))]
    if style == "twintails":
        return [cap, sides, fringe] + pair("Tail", "capsule", c, "Head", (0.2, HEAD[1] - 0.12, -0.05), (0.1, 0.36, 0.1),
                                    rot=(10, 0, 12), mat=mat) + \
            pair("Tie", "sphere", a, "Head", (0.18, HEAD[1] + 0.04, -0.05), (0.06, 0.06, 0.06))
    if style == "bun":
        return [cap, sides, fringe, part("Bun", "sphere", c, "Head", head_point(0, 0.2, -0.05), (0.16, 0.15, 0.16), mat=mat),
                part("Band", "torus", a, "Head", head_point(0, 0.16, -0.045), (0.15, 0.12, 0.15), rot=(-15, 0, 0), mat="gold")]
    if style == "ponytail":
        return [cap, sides, fringe, part("Tie", "sphere", a, "Head", head_point(0, 0.08, -0.16), (0.07, 0.07, 0.07)),
                part("Tail", "capsule", c, "Head", head_point(0, -0.1, -0.23), (0.1, 0.38, 0.1), rot=(-25, 0, 0), mat=mat)]
    if style == "braid":
        braid = [part("Braid%d" % i, "sphere", c, "Head", head_point(0.1 + 0.015 * i, -0.13 - 0.085 * i, 0.02 + 0.04 * i),
                      (0.085, 0.1, 0.085), mat=mat) for i in range(3)]
        flowers = [part("Bloom%d" % i, "sphere", a, "Head", head_point(x, 0.15, z), (0.05, 0.05, 0.05))
                   for i, (x, z) in enumerate([(-0.1, 0.06), (0.0, 0.1), (0.1, 0.06)])]
        return [cap, sides, fringe] + braid + flowers
    if style == "long":
        return [cap, sides, fringe, part("Back", "rounded_box", c, "Head", head_point(0, -0.17, -0.1), (0.34, 0.5, 0.12), mat=mat),
                part("Band", "torus", a, "Head", head_point(0, 0.1, 0.0), (0.33, 0.05, 0.33), rot=(-25, 0, 0))] + \
            pair("Strand", "capsule", c, "Head", (0.135, HEAD[1] - 0.17, 0.05), (0.075, 0.36, 0.075), mat=mat)
    raise SystemExit("looks.json: hair style %s has no shape" % style)


def sleeves(c, mat, length, puff=False, width=0.1):
    """Sleeves down the arms: "short", "elbow" or "long"."""
    parts = pair("Sleeve", "capsule", c, "UpperArm", (0.155, 1.22 if length == "short" else 1.17, 0),
                 (width, 0.17 if length == "short" else 0.3, width), mat=mat)
    if puff:
        parts = pair("Puff", "sphere", c, "UpperArm", (0.16, 1.25, 0), (0.13, 0.13, 0.13), mat=mat)
    if length == "long":
        parts += pair("Cuffed", "capsule", c, "LowerArm", (0.155, 0.935, 0), (width * 0.85, 0.26, width * 0.85), mat=mat)
    return parts


def bodice(c, mat, chest=(0.29, 0.32, 0.195), waist=True):
    parts = [part("Chest", "capsule", c, "Chest", (0, 1.205, 0.002), chest, mat=mat)]
    if waist:
        parts.append(part("Middle", "capsule", c, "Spine", (0, 1.05, 0), (0.22, 0.25, 0.168), mat=mat))
    return parts


def shorts_parts(c, a, mat, leg=0.2):
    # The seat is a capsule lying across the hips, round at both sides.
    return [part("Seat", "capsule", c, "Hips", (0, 0.925, 0), (0.225, 0.3, 0.212), rot=(0, 0, 90), mat=mat)] + \
        pair("Leg", "capsule", c, "UpperLeg", (0.085, 0.9 - leg / 2 - 0.02, 0), (0.145, leg + 0.08, 0.145), mat=mat)


def long_legs(c, mat, width=1.0, flare=False):
    parts = pair("Upper", "capsule", c, "UpperLeg", (0.085, 0.68, 0), (0.145 * width, 0.51, 0.145 * width), mat=mat)
    if flare:
        parts += pair("Flare", "cone_frustum", c, "LowerLeg", (0.085, 0.24, 0), (0.22, 0.44, 0.22), rot=(0, 0, 180), mat=mat)
    else:
        parts += pair("Lower", "capsule", c, "LowerLeg", (0.085, 0.26, 0), (0.11 * width, 0.47, 0.11 * width), mat=mat)
    return parts


def skirt(c, mat, length, hem):
    """A flared skirt from the waist (the mesh is 0.4 of its hem wide at the top); hem widths from
    0.6 clear the hips."""
    top = 1.02
    return part("Skirt", "skirt", c, "Hips", (0, top - length / 2, 0), (hem, length, hem * 0.85), mat=mat)


def top_parts(style, c, a, mat):
    collar = part("Collar", "torus", a, "Chest", (0, 1.325, 0), (0.13, 0.08, 0.12))
    if style == "tee":
        return bodice(c, mat) + sleeves(c, mat, "short") + [collar]
    if style == "blouse":
        return bodice(c, mat) + sleeves(c, mat, "long", puff=True, width=0.09) + \
            [part("Ruffle", "torus", a, "Chest", (0, 1.32, 0.01), (0.17, 0.16, 0.15)),
             part("Buttons", "rounded_box", a, "Chest", (0, 1.19, 0.098), (0.025, 0.16, 0.01))]
    if style == "crop":
        return [part("Chest", "sphere", c, "Chest", (0, 1.22, 0.002), (0.29, 0.22, 0.2), mat=mat),
                part("Hem", "torus", a, "Chest", (0, 1.14, 0.0), (0.27, 0.1, 0.19))] + \
            pair("Puff", "sphere", c, "UpperArm", (0.165, 1.26, 0), (0.11, 0.1, 0.11), mat=mat)
    if style == "sweater":
        return bodice(c, mat, (0.31, 0.31, 0.22)) + sleeves(c, mat, "long", width=0.115) + \
            [part("Hem", "cylinder", c, "Hips", (0, 0.975, 0), (0.27, 0.07, 0.2), mat=mat),
             part("Turtle", "cylinder", a, "Neck", (0, 1.345, 0), (0.1, 0.07, 0.1), mat=mat)]
    if style == "jacket":
        return bodice(c, mat, (0.305, 0.3, 0.215)) + sleeves(c, mat, "long", width=0.11) + \
            [part("Shirt", "rounded_box", a, "Chest", (0, 1.2, 0.09), (0.09, 0.22, 0.04)),
             part("Hem", "cylinder", c, "Hips", (0, 0.98, 0), (0.27, 0.08, 0.2), mat=mat)] + \
            pair("Lapel", "rounded_box", mix(c, WHITE, 0.15), "Chest", (0.05, 1.22, 0.098), (0.035, 0.2, 0.02), rot=(0, 0, 14))
    if style == "tank":
        return bodice(c, mat, (0.285, 0.28, 0.195)) + \
            pair("Strap", "rounded_box", a, "Chest", (0.09, 1.31, 0.0), (0.035, 0.06, 0.18))
    if style == "sundress":
        return bodice(c, mat, (0.285, 0.28, 0.195)) + [skirt(c, mat, 0.55, 0.7),
                                                        part("Sash", "torus", a, "Spine", (0, 1.0, 0), (0.24, 0.12, 0.18))] + \
            pair("Strap", "rounded_box", a, "Chest", (0.09, 1.31, 0.0), (0.035, 0.06, 0.18))
    if style == "minidress":
        return bodice(c, mat, (0.285, 0.28, 0.195)) + [skirt(c, mat, 0.33, 0.6),
                                                        part("Bow", "sphere", a, "Spine", (0, 1.02, 0.08), (0.1, 0.06, 0.04))] + \
            pair("Puff", "sphere", c, "UpperArm", (0.165, 1.26, 0), (0.11, 0.1, 0.11), mat=mat)
    if style == "jumpsuit":
        return bodice(c, mat) + sleeves(c, mat, "long", width=0.1) + shorts_parts(c, a, mat)[:1] + long_legs(c, mat) + \
            [part("Belt", "torus", a, "Spine", (0, 0.99, 0), (0.24, 0.14, 0.18))]
    if style == "gown":
        return bodice(c, mat, (0.285, 0.28, 0.195)) + [skirt(c, mat, 1.02, 1.05),
                                                        part("Sash", "torus", a, "Spine", (0, 1.0, 0), (0.24, 0.14, 0.18), mat="gold")] + \
            pair("Puff", "sphere", a, "UpperArm", (0.165, 1.26, 0), (0.11, 0.1, 0.11), mat="gold")
    if style == "overalls":
        # The bib and straps over a shirt in the accent colour, the legs rolled up at the cuff.
        return bodice(a, None) + sleeves(a, None, "short") + shorts_parts(c, a, mat)[:1] + long_legs(c, mat) + \
            [part("Bib", "rounded_box", c, "Chest", (0, 1.14, 0.085), (0.2, 0.19, 0.05), mat=mat)] + \
            pair("Brace", "rounded_box", c, "Chest", (0.075, 1.27, 0.0), (0.035, 0.05, 0.2), mat=mat) + \
            pair("Button", "sphere", GOLD, "Chest", (0.07, 1.225, 0.11), (0.025, 0.025, 0.015), mat="gold")
    raise SystemExit("looks.json: top style %s has no shape" % style)


def pants_parts(style, c, a, mat, pattern):
    if style == "shorts":
        return shorts_parts(c, a, mat)
    if style == "jeans":
        return shorts_parts(c, a, mat)[:1] + long_legs(c, mat) + \
            pair("Rip", "rounded_box", mix(c, WHITE, 0.55), "LowerLeg", (0.085, 0.44, 0.05), (0.06, 0.025, 0.02))
    if style == "skirt":
        band = part("Waistband", "cylinder", a, "Hips", (0, 1.0, 0), (0.24, 0.04, 0.18))
        if pattern == "stripes":
            # Suede strips falling from the hips, swinging at the hem.
            return [skirt(c, mat, 0.44, 0.6), band]
        # Straight and to the knee.
        return [part("Skirt", "cylinder", c, "Hips", (0, 0.8, 0), (0.32, 0.42, 0.26), mat=mat), band]
    if style == "leggings":
        return [part("Seat", "sphere", c, "Hips", (0, 0.93, 0), (0.28, 0.21, 0.2), mat=mat)] + long_legs(c, mat, width=0.93)
    if style == "pleated":
        return [skirt(c, mat, 0.36, 0.62), part("Waistband", "cylinder", a, "Hips", (0, 1.0, 0), (0.24, 0.04, 0.18))]
    if style == "wide":
        return shorts_parts(c, a, mat)[:1] + long_legs(c, mat, width=1.25, flare=True)
    if style == "miniskirt":
        return [skirt(c, mat, 0.26, 0.58), part("Belt", "cylinder", a, "Hips", (0, 1.0, 0), (0.24, 0.04, 0.18), mat="gold")]
    raise SystemExit("looks.json: pants style %s has no shape" % style)


def shoe_parts(style, c, a, mat):
    if style == "sneakers":
        return pair("Shoe", "rounded_box", c, "Foot", (0.085, 0.05, 0.055), (0.1, 0.085, 0.235), mat=mat) + \
            pair("Sole", "rounded_box", a, "Foot", (0.085, 0.012, 0.055), (0.106, 0.025, 0.24))
    if style == "heels":
        return pair("Shoe", "sphere", c, "Foot", (0.085, 0.042, 0.06), (0.094, 0.075, 0.22), mat=mat) + \
            pair("Heel", "cylinder", c, "Foot", (0.085, 0.04, -0.04), (0.025, 0.08, 0.025), rot=(-12, 0, 0), mat=mat)
    if style == "boots":
        return pair("Shaft", "cylinder", c, "LowerLeg", (0.085, 0.22, 0), (0.125, 0.3, 0.125), mat=mat) + \
            pair("Toe", "rounded_box", c, "Foot", (0.085, 0.045, 0.055), (0.11, 0.09, 0.23), mat=mat) + \
            pair("Cuff", "cylinder", a, "LowerLeg", (0.085, 0.38, 0), (0.14, 0.05, 0.14))
    if style == "sandals":
        return pair("Sole", "rounded_box", c, "Foot", (0.085, 0.01, 0.055), (0.1, 0.02, 0.23), mat=mat) + \
            pair("Strap", "rounded_box", a, "Foot", (0.085, 0.045, 0.08), (0.095, 0.02, 0.04))
    if style == "flats":
        return pair("Shoe", "sphere_half", c, "Foot", (0.085, 0.0, 0.06), (0.1, 0.17, 0.225), mat=mat) + \
            pair("Bow", "sphere", a, "Foot", (0.085, 0.06, 0.13), (0.04, 0.025, 0.02))
    if style == "skates":
        return pair("Boot", "rounded_box", c, "Foot", (0.085, 0.07, 0.04), (0.11, 0.14, 0.23), mat=mat) + \
            pair("Wheels", "cylinder", a, "Foot", (0.085, 0.02, 0.05), (0.045, 0.13, 0.045), rot=(0, 0, 90), mat="glow_cyan")
    raise SystemExit("looks.json: shoe style %s has no shape" % style)


def hat_parts(style, c, a, mat):
    top = HEAD[1] + 0.17
    if style == "sunhat":
        return [part("Brim", "cylinder", c, "Head", (0, top, -0.01), (0.6, 0.02, 0.6), rot=(-8, 0, 0), mat=mat),
                part("Crown", "sphere_half", c, "Head", (0, top - 0.02, -0.02), (0.32, 0.3, 0.32), mat=mat),
                part("Ribbon", "cylinder", a, "Head", (0, top + 0.015, -0.015), (0.325, 0.035, 0.325))]
    if style == "beanie":
        return [part("Knit", "sphere_half", c, "Head", (0, top - 0.12, -0.015), (0.37, 0.42, 0.365), mat=mat),
                part("Cuff", "cylinder", c, "Head", (0, top - 0.1, -0.015), (0.365, 0.07, 0.36), mat=mat),
                part("Pompom", "sphere", a, "Head", (0, top + 0.13, -0.02), (0.1, 0.1, 0.1))]
    if style == "bow":
        return [part("Knot", "sphere", c, "Head", (0.09, top - 0.01, 0.02), (0.05, 0.05, 0.05), mat=mat)] + \
            [part("Loop" + s, "sphere", c, "Head", (0.09 + dx, top + dy, 0.02), (0.11, 0.08, 0.05), rot=(0, 0, r), mat=mat)
             for s, dx, dy, r in (("R", 0.065, 0.03, 25), ("L", -0.065, 0.03, -25))]
    if style == "cowboy":
        return [part("Brim", "cylinder", c, "Head", (0, top - 0.01, -0.01), (0.62, 0.02, 0.52), rot=(-6, 0, 0), mat=mat),
                part("Crown", "rounded_box", c, "Head", (0, top + 0.06, -0.02), (0.27, 0.14, 0.3), mat=mat),
                part("Band", "cylinder", a, "Head", (0, top + 0.01, -0.02), (0.29, 0.03, 0.31))]
    if style == "crown":
        points = [part("Point%d" % i, "cone", c, "Head", (x, top + 0.09, z), (0.05, 0.08, 0.05), mat="gold")
                  for i, (x, z) in enumerate([(0.0, 0.08), (-0.075, 0.04), (0.075, 0.04)])]
        return [part("Ring", "cylinder", c, "Head", (0, top + 0.02, 0), (0.2, 0.07, 0.2), mat="gold"),
                part("Jewel", "sphere", a, "Head", (0, top + 0.02, 0.1), (0.04, 0.04, 0.025), mat="glow_red")] + points
    if style == "cap":
        return [part("Crown", "sphere_half", c, "Head", (0, top - 0.1, -0.01), (0.36, 0.36, 0.355), mat=mat),
                part("Visor", "rounded_box", c, "Head", (0, top - 0.085, 0.2), (0.22, 0.018, 0.16), rot=(-8, 0, 0), mat=mat),
                part("Button", "sphere", a, "Head", (0, top + 0.04, -0.01), (0.035, 0.025, 0.035))]
    if style == "beret":
        return [part("Beret", "sphere", c, "Head", (0.03, top + 0.005, -0.02), (0.37, 0.1, 0.35), rot=(0, 0, -10), mat=mat),
                part("Stem", "cylinder", a, "Head", (0.03, top + 0.06, -0.02), (0.02, 0.03, 0.02))]
    if style == "tiara":
        return [part("Band", "torus", c, "Head", (0, top - 0.02, 0.02), (0.29, 0.06, 0.27), rot=(-25, 0, 0), mat=mat),
                part("Star", "star", a, "Head", (0, top + 0.03, 0.13), (0.07, 0.07, 0.02), mat="glow_pink")] + \
            pair("Gem", "sphere", c, "Head", (0.07, top + 0.0, 0.11), (0.03, 0.03, 0.02), mat="glow_cyan")
    raise SystemExit("looks.json: hat style %s has no shape" % style)


# Every holding pose lines the gripping hand up with the chest, so items are built upright in the
# hand's frame around the wrist (x out to her right, y up, z forward). For the guitar, the
# rig holds the right wrist at (0.08, -0.27, 0.19) and the left at (-0.3, -0.1, 0.22) on the chest.
HOLDS = {"mug": "carry", "teacup": "carry", "guitar": "guitar", "clutch": "clutch", "lasso": "twirl",
         "discoball": "raise", "scepter": "raise", "racket": "shoulder", "briefcase": "hang"}


def held_parts(style, c, a, mat):
    def held(name, shape, color, at, size, rot=None, m=None):
        r = {"type": "MeshRenderer", "mesh": shape, "color": [round(v, 3) for v in color] + [1.0]}
        if m:
            r["material"] = m
        return node(name, at, rot, size, [r])
    grip = (0, -0.06, 0.0)
    if style == "mug":
        return [held("Cup", "cylinder", c, (-0.06, -0.05, 0.05), (0.1, 0.12, 0.1), m=mat),
                held("Cocoa", "cylinder", a, (-0.06, 0.012, 0.05), (0.085, 0.005, 0.085)),
                held("Handle", "torus", c, (-0.005, -0.05, 0.03), (0.07, 0.25, 0.08), rot=(0, 30, 90))]
    if style == "teacup":
        return [held("Saucer", "cylinder", c, (-0.02, -0.06, 0.07), (0.15, 0.012, 0.15), m=mat),
                held("Cup", "sphere_half", c, (-0.02, 0.0, 0.07), (0.1, 0.12, 0.1), rot=(180, 0, 0), m=mat),
                held("Tea", "cylinder", (0.75, 0.45, 0.25), (-0.02, -0.018, 0.07), (0.085, 0.004, 0.085))]
    if style == "guitar":
        # The body rests against her right hip under the strumming hand, the neck runs up across
        # her to the left hand.
        dx, dy = -0.38, 0.17
        angle = math.degrees(math.atan2(dy, dx))
        along = lambda t: (-0.02 + dx * t, -0.03 + dy * t, -0.07)
        return [held("Body", "sphere", c, along(-0.05), (0.36, 0.3, 0.08), rot=(0, 0, angle), m=mat),
                held("Bout", "sphere", c, along(0.2), (0.26, 0.24, 0.08), rot=(0, 0, angle), m=mat),
                held("Guard", "sphere", WHITE, along(0.02), (0.1, 0.16, 0.012), rot=(0, 0, angle + 30)),
                held("Bridge", "rounded_box", a, along(-0.12), (0.03, 0.12, 0.1), rot=(0, 0, angle)),
                held("Neck", "box", a, along(0.6), (0.5, 0.045, 0.035), rot=(0, 0, angle)),
                held("Head", "rounded_box", c, along(0.92), (0.1, 0.06, 0.035), rot=(0, 0, angle), m=mat)]
    if style == "clutch":
        return [held("Bag", "rounded_box", c, (-0.03, -0.07, 0.04), (0.2, 0.11, 0.05), m=mat),
                held("Clasp", "sphere", a, (-0.03, -0.03, 0.065), (0.03, 0.03, 0.02), m="gold")]
    if style == "lasso":
        return [held("Loop", "torus", c, (0, 0.02, 0.2), (0.45, 0.15, 0.45), m=mat),
                held("Rope", "cylinder", a, (0, 0.0, 0.1), (0.02, 0.2, 0.02), rot=(90, 0, 0))]
    if style == "discoball":
        return [held("Ball", "sphere", c, (0, 0.07, 0.02), (0.2, 0.2, 0.2), m="mirror"),
                held("Glow", "torus", a, (0, 0.07, 0.02), (0.24, 0.2, 0.24), m="glow_purple")]
    if style == "scepter":
        return [held("Rod", "cylinder", c, grip, (0.03, 0.6, 0.03), m="gold"),
                held("Orb", "sphere", a, (0, 0.28, 0), (0.09, 0.09, 0.09), m="glow_purple"),
                held("Tip", "star", c, (0, 0.37, 0), (0.08, 0.08, 0.025), m="gold"),
                held("Knob", "sphere", c, (0, -0.36, 0), (0.05, 0.05, 0.05), m="gold")]
    if style == "racket":
        # Up and back over the shoulder.
        return [held("Grip", "cylinder", (0.95, 0.95, 0.95), (0, -0.02, -0.02), (0.035, 0.2, 0.035), rot=(-40, 0, 0)),
                held("Frame", "torus", c, (0, 0.18, -0.2), (0.26, 0.15, 0.32), rot=(50, 0, 0), m=mat),
                held("Strings", "box", a, (0, 0.18, -0.2), (0.2, 0.004, 0.26), rot=(50, 0, 0), m="cloth_check")]
    if style == "briefcase":
        return [held("Case", "rounded_box", c, (0.0, -0.22, 0.0), (0.09, 0.26, 0.36), m=mat),
                held("Handle", "torus", c, (0.0, -0.075, 0.0), (0.03, 0.3, 0.09), rot=(0, 0, 90)),
                held("Latch", "rounded_box", a, (0.047, -0.13, 0.0), (0.01, 0.03, 0.2), m="gold")]
    raise SystemExit("looks.json: handheld style %s has no shape" % style)


def cloth_visual(sk, owner, name, look):
    """The 3D shape of a catalogue piece, from its look."""
    if look is None:
        raise SystemExit("looks.json: no look for %s" % name)
    kind = name.split("_")[1]
    c, a, mat = look["color"], look["accent"], PATTERN_MATERIALS[look["pattern"]]
    if kind == "pants":
        parts = pants_parts(look["style"], c, a, mat, look["pattern"])
    else:
        make = {"hair": hair_parts, "top": top_parts, "shoes": shoe_parts, "hat": hat_parts}[kind]
        parts = make(look["style"], c, a, mat)
    return worn_parts(sk, owner, parts)


GIRL_ANIMATOR_STATES = ["idle", "walk", "show", "dance", "defeat", "proposal", "falling"]
# Seconds per clip; a walk cycle of 0.7 s at 2.5 units/s is a stride of 1.75 (two steps).
GIRL_CLIP_LENGTHS = [2.0, 0.7, 1.6, 1.2, 2.0, 2.0, 1.0]
# Each pose parameter, lowest priority first: a higher pose takes over from a lower one and gives
# way back to idle when its own flag clears, so two flags set at once never make the girl flicker.
GIRL_POSES = [("walk", "Walk"), ("show", "Show"), ("defeat", "Defeat"), ("dance", "Dance"),
              ("proposal", "Proposal"), ("falling", "Falling")]


def pose_transitions(poses):
    rules = []
    for rank, (state, flag) in enumerate(poses):
        for lower, _ in [("idle", None)] + poses[:rank]:
            rules.append("%s -> %s if %s" % (lower, state, flag))
        rules.append("%s -> idle if !%s" % (state, flag))
    return rules


GIRL_TRANSITIONS = pose_transitions(GIRL_POSES)
GIRL_SKELETON = Skeleton(GIRL_BONES)


def girl(path, name, kind, position, lib, looks, extra_fields):
    sk = GIRL_SKELETON
    pieces = [n for n in lib["clothSpriteList"]]
    worn = {"default_top", "default_pants"}
    children = []
    handhelds = []
    for piece in pieces:
        if piece.split("_")[1] == "handheld":
            handhelds.append(piece)
            continue
        children.append(node(piece, active=piece in worn, children=cloth_visual(sk, path, piece, looks.get(piece))))
    items = []
    for h in handhelds:
        look = looks.get(h)
        if look is None:
            raise SystemExit("looks.json: no look for %s" % h)
        items.append(node(h, active=False, children=held_parts(look["style"], look["color"], look["accent"],
                                                                PATTERN_MATERIALS[look["pattern"]])))
    # Held items ride the right hand itself: its bone is theirs, and hiding an item hides its parts.
    held = node("Held", children=items)
    children.append(skeleton_node(sk, girl_body(GIRLS[name]), {"HandR": [held]}))
    children.append(node("ChargeVFX", position=(0, 1.0, 0), components=[
        {"type": "ParticleEffect", "burstCount": 24, "lifetime": 0.6, "startSpeed": 2.5, "startSize": 0.12,
         "startColor": [1.0, 0.85, 0.3, 1.0], "shapeRadius": 0.4, "duration": 0.5}]))
    layers = ["Base Layer"] + sorted({h.split("_")[0] for h in handhelds})
    for layer in layers[1:]:
        if layer not in HOLDS:
            raise SystemExit("make_stage: no holding pose for the hand-held layer %s" % layer)
    hand_path = path + "/" + sk.path["HandR"] + "/Held/"
    component = {"type": kind, "moveSpeed": 2.5, "animator": path, "chargeVFX": path + "/ChargeVFX",
                 "handheldList": [hand_path + h for h in handhelds]}
    component.update(extra_fields)
    return node(name, position=position, rotation=(0, 180, 0), components=[
        component,
        {"type": "Animator", "states": GIRL_ANIMATOR_STATES, "clipLengths": GIRL_CLIP_LENGTHS,
         "oneShot": ["show"], "transitions": GIRL_TRANSITIONS, "layers": layers},
        {"type": "ProceduralRig", "walkSpeed": component["moveSpeed"],
         "layerHolds": ["%s=%s" % (layer, HOLDS[layer]) for layer in layers[1:]]},
        {"type": "PhysicsBody", "center": [0, 0.85, 0], "size": [0.5, 1.7, 0.4], "useGravity": False,
         "isKinematic": False},
        {"type": "BlobShadow", "radius": 0.32, "opacity": 0.4},
    ], children=children)


# --- the boyfriend -----------------------------------------------------------------------------

BOY_SKELETON = Skeleton(BOY_BONES)
BOY_HEAD = (0, 1.68, 0)
BOY_SKIN = (0.96, 0.78, 0.64)
BOY_HAIR = (0.2, 0.13, 0.08)


def boy_point(x, y, z):
    return (BOY_HEAD[0] + x, BOY_HEAD[1] + y, BOY_HEAD[2] + z)


def boy_body():
    """His body in a plain grey vest and dark trunks, so he is dressed before any outfit is."""
    skin, vest, trunks = BOY_SKIN, (0.75, 0.75, 0.78), (0.2, 0.2, 0.25)
    parts = [
        part("Pelvis", "sphere", trunks, "Hips", (0, 1.0, 0), (0.3, 0.21, 0.2)),
        part("Waist", "sphere", vest, "Spine", (0, 1.12, 0), (0.27, 0.25, 0.18)),
        part("Torso", "rounded_box", vest, "Chest", (0, 1.33, 0), (0.4, 0.3, 0.21)),
        part("NeckSkin", "cylinder", skin, "Neck", (0, 1.52, 0), (0.09, 0.14, 0.09), mat="skin"),
        part("HeadSkin", "sphere", skin, "Head", BOY_HEAD, (0.27, 0.3, 0.27), mat="skin"),
        part("Jaw", "sphere", skin, "Head", boy_point(0, -0.07, 0.02), (0.22, 0.16, 0.22), mat="skin"),
        part("HairCap", "sphere", BOY_HAIR, "Head", boy_point(0, 0.05, -0.02), (0.29, 0.26, 0.29), mat="hair"),
        part("Quiff", "sphere", BOY_HAIR, "Head", boy_point(0.02, 0.12, 0.07), (0.22, 0.1, 0.15), rot=(-20, 0, -8), mat="hair"),
        part("Mouth", "rounded_box", (0.7, 0.35, 0.32), "Head", boy_point(0, -0.085, 0.128), (0.05, 0.012, 0.01)),
    ]
    parts += pair("Eye", "sphere", (0.2, 0.12, 0.07), "Head", boy_point(0.055, 0.0, 0.122), (0.04, 0.05, 0.02), mat="eye")
    parts += pair("Shine", "sphere", WHITE, "Head", boy_point(0.063, 0.012, 0.131), (0.014, 0.014, 0.008), mat="glow_white")
    parts += pair("Brow", "rounded_box", BOY_HAIR, "Head", boy_point(0.058, 0.045, 0.125), (0.06, 0.014, 0.02), rot=(0, 0, -8))
    parts += pair("UpperArm", "capsule", skin, "UpperArm", (0.2, 1.27, 0), (0.095, 0.33, 0.095), mat="skin")
    parts += pair("LowerArm", "capsule", skin, "LowerArm", (0.2, 0.99, 0), (0.08, 0.3, 0.08), mat="skin")
    parts += pair("Hand", "sphere", skin, "Hand", (0.2, 0.81, 0.005), (0.075, 0.12, 0.06), mat="skin")
    parts += pair("Thigh", "capsule", trunks, "UpperLeg", (0.1, 0.8, 0), (0.15, 0.3, 0.15))
    parts += pair("Knee", "capsule", skin, "UpperLeg", (0.1, 0.6, 0), (0.125, 0.26, 0.125), mat="skin")
    parts += pair("Shin", "capsule", skin, "LowerLeg", (0.1, 0.29, 0), (0.11, 0.48, 0.11), mat="skin")
    parts += pair("FootSkin", "sphere", skin, "Foot", (0.1, 0.04, 0.06), (0.1, 0.075, 0.24), mat="skin")
    return parts


def boy_jacket(style, c, a, mat):
    coat = [part("Coat", "rounded_box", c, "Chest", (0, 1.33, 0), (0.43, 0.33, 0.235), mat=mat),
            part("Belly", "sphere", c, "Spine", (0, 1.12, 0), (0.3, 0.27, 0.2), mat=mat)]
    long_sleeves = pair("Sleeve", "capsule", c, "UpperArm", (0.2, 1.27, 0), (0.115, 0.35, 0.115), mat=mat) + \
        pair("Forearm", "capsule", c, "LowerArm", (0.2, 1.0, 0), (0.1, 0.3, 0.1), mat=mat)
    short_sleeves = pair("Sleeve", "capsule", c, "UpperArm", (0.2, 1.33, 0), (0.12, 0.2, 0.12), mat=mat)
    front = lambda color, m=None: part("Front", "rounded_box", color, "Chest", (0, 1.3, 0.11), (0.13, 0.26, 0.03), mat=m)
    if style == "casual":
        return coat + short_sleeves + [front(a), part("Collar", "torus", a, "Chest", (0, 1.48, 0), (0.17, 0.1, 0.15))]
    if style == "suit":
        return coat + long_sleeves + [front(a), part("Tie", "rounded_box", (0.75, 0.1, 0.15), "Chest", (0, 1.31, 0.13),
                                                    (0.035, 0.22, 0.012))] + \
            pair("Lapel", "rounded_box", mix(c, WHITE, 0.12), "Chest", (0.06, 1.34, 0.12), (0.045, 0.22, 0.02), rot=(0, 0, 16))
    if style == "sporty":
        return coat + long_sleeves + [part("Zip", "rounded_box", a, "Chest", (0, 1.3, 0.12), (0.02, 0.3, 0.01))] + \
            pair("Stripe", "capsule", a, "UpperArm", (0.25, 1.27, 0), (0.02, 0.33, 0.02))
    if style == "prince":
        return coat + long_sleeves + [part("Sash", "rounded_box", a, "Chest", (0, 1.32, 0.12), (0.06, 0.36, 0.015),
                                           rot=(0, 0, 35), mat="gold")] + \
            pair("Epaulette", "sphere_half", a, "UpperArm", (0.21, 1.42, 0), (0.14, 0.06, 0.14), mat="gold")
    if style == "beach":
        return coat + short_sleeves + [front(WHITE)]
    if style == "winter":
        return coat + long_sleeves + [part("Scarf", "torus", a, "Chest", (0, 1.47, 0.01), (0.22, 0.3, 0.2)),
                                      part("Tail", "rounded_box", a, "Chest", (0.06, 1.32, 0.13), (0.06, 0.22, 0.03)),
                                      part("Hem", "cylinder", c, "Hips", (0, 0.96, 0), (0.33, 0.22, 0.24), mat=mat)]
    if style == "rocker":
        return coat + long_sleeves + [front(a)] + \
            pair("Lapel", "rounded_box", c, "Chest", (0.07, 1.36, 0.12), (0.05, 0.2, 0.02), rot=(0, 0, 20), mat=mat)
    raise SystemExit("looks.json: outfit style %s has no jacket" % style)


def boy_trousers(style, c, a, mat):
    color = {"casual": a, "suit": c, "sporty": c, "prince": WHITE, "beach": a, "winter": (0.22, 0.2, 0.22),
             "rocker": c}[style]
    m = mat if style in ("sporty",) else None
    seat = part("Seat", "sphere", color, "Hips", (0, 1.0, 0), (0.32, 0.23, 0.215), mat=m)
    if style == "beach":
        return [seat] + pair("Leg", "capsule", color, "UpperLeg", (0.1, 0.8, 0), (0.17, 0.3, 0.17), mat="cloth_floral")
    return [seat] + pair("Upper", "capsule", color, "UpperLeg", (0.1, 0.74, 0), (0.165, 0.54, 0.165), mat=m) + \
        pair("Lower", "capsule", color, "LowerLeg", (0.1, 0.28, 0), (0.13, 0.5, 0.13), mat=m)


def boy_shoes(style, c, a, mat):
    if style == "beach":
        return pair("Flip", "rounded_box", a, "Foot", (0.1, 0.01, 0.06), (0.11, 0.02, 0.26))
    if style == "winter":
        return pair("Boot", "rounded_box", (0.35, 0.22, 0.14), "Foot", (0.1, 0.06, 0.06), (0.13, 0.12, 0.27)) + \
            pair("Shaft", "cylinder", (0.35, 0.22, 0.14), "LowerLeg", (0.1, 0.14, 0), (0.14, 0.18, 0.14))
    color = {"casual": WHITE, "suit": (0.1, 0.07, 0.05), "sporty": WHITE, "prince": (0.1, 0.1, 0.12),
             "rocker": (0.08, 0.08, 0.08)}[style]
    shoe = pair("Shoe", "rounded_box", color, "Foot", (0.1, 0.05, 0.06), (0.12, 0.095, 0.27))
    if style in ("casual", "sporty"):
        shoe += pair("Sole", "rounded_box", a if style == "sporty" else c, "Foot", (0.1, 0.012, 0.06), (0.126, 0.025, 0.275))
    return shoe


def boyfriend(lib, looks):
    sk = BOY_SKELETON
    owner = "Stage/NpcMan"
    pieces = []
    for outfit in lib["manClothsList"]:
        look = looks.get(outfit["name"])
        if look is None:
            raise SystemExit("looks.json: no look for the outfit %s" % outfit["name"])
        base = outfit["name"].lower()
        c, a, mat = look["color"], look["accent"], PATTERN_MATERIALS[look["pattern"]]
        for part_name, make in (("jacket", boy_jacket), ("trousers", boy_trousers), ("shoes", boy_shoes)):
            parts = worn_parts(sk, owner, make(look["style"], c, a, mat))
            pieces.append(node("%s_%s" % (base, part_name), active=False, children=parts))
    return node("NpcMan", position=(-8.78, 0.42, -74.031), rotation=(0, 180, 0), components=[
        {"type": "Animator", "states": ["idle", "run", "proposal"], "clipLengths": [2.0, 0.6, 2.0], "transitions": [
            "Any -> run on Run", "idle -> proposal if Proposal", "run -> proposal if Proposal",
            "proposal -> idle if !Proposal"]},
        {"type": "ProceduralRig", "clips": ["proposal=kneel"], "runSpeed": 4.0},
        {"type": "BlobShadow", "radius": 0.36, "opacity": 0.4},
    ], children=[node("Outfits", children=pieces), skeleton_node(sk, boy_body())])


# --- the runway's moving parts ---------------------------------------------------------------

BOARD_Z = [-10.0, -24.0, -38.0, -52.0]   # first within one countdown of the start, then > 12.5 apart
# > 12.5 past the last board, and where the girls stop for the finale: the camera's end pose then
# stands 4.5 ahead of them, and each girl's turn (150 or 210 degrees) points her at the show spot.
END_TRIGGER_Z = -68.2


def hatch():
    """The trap's lid, flush under the runway's top so it slides away beneath the tile behind it."""
    return [mesh("Lid", "box", (0.62, 0.5, 0.66), (0, -0.04, 0), (HOLE - 0.02, 0.07, HOLE - 0.02), material="lacquer"),
            mesh("Star", "star", (1.0, 0.82, 0.25), (0, -0.014, 0), (0.55, 0.55, 0.02), rotation=(-90, 0, 0), material="gold"),
            mesh("Ring", "torus", (0.8, 0.8, 0.85), (0, -0.012, -0.36), (0.12, 0.04, 0.12), material="gold")]


def spot_mark():
    """A gold frame around the hatch: the spot a model stops on, and the seam a player might eye."""
    half, w, y = HOLE / 2 + 0.04, 0.08, 0.004
    return [mesh("MarkF", "box", (1, 0.82, 0.3), (0, y, half), (HOLE + 0.16, 0.012, w), material="gold"),
            mesh("MarkB", "box", (1, 0.82, 0.3), (0, y, -half), (HOLE + 0.16, 0.012, w), material="gold"),
            mesh("MarkL", "box", (1, 0.82, 0.3), (-half, y, 0), (w, 0.012, HOLE), material="gold"),
            mesh("MarkR", "box", (1, 0.82, 0.3), (half, y, 0), (w, 0.012, HOLE), material="gold")]


def rose():
    red, green = (0.85, 0.05, 0.15), (0.2, 0.55, 0.22)
    return [mesh("Stem", "cylinder", green, (0, -0.16, 0), (0.022, 0.34, 0.022)),
            mesh("Bud", "sphere", red, (0, 0.04, 0), (0.1, 0.11, 0.1), material="velvet"),
            mesh("PetalA", "sphere", red, (0.04, 0.03, 0.01), (0.08, 0.1, 0.06), rotation=(0, 0, -25), material="velvet"),
            mesh("PetalB", "sphere", red, (-0.04, 0.03, 0.01), (0.08, 0.1, 0.06), rotation=(0, 0, 25), material="velvet"),
            mesh("PetalC", "sphere", red, (0, 0.03, -0.045), (0.09, 0.1, 0.06), material="velvet"),
            mesh("Sepal", "cone", green, (0, -0.02, 0), (0.08, 0.06, 0.08), rotation=(180, 0, 0)),
            mesh("LeafA", "sphere", green, (0.05, -0.17, 0), (0.09, 0.025, 0.04), rotation=(0, 0, 30)),
            mesh("LeafB", "sphere", green, (-0.05, -0.24, 0), (0.09, 0.025, 0.04), rotation=(0, 0, -30))]


# Spotlights over the show spot and the two end-of-show spots.
SPOTS = [(-1.59, -71.0, (1.0, 0.9, 0.7)), (-3.0, -69.49, (1.0, 0.6, 0.85)), (TRAP_X, TRAP_Z, (0.6, 0.8, 1.0))]
TRUSS_Y = 5.2


def lights():
    truss_z = -70.2
    parts = [mesh("Truss", "box", (0.25, 0.25, 0.28), (-1.5, TRUSS_Y + 0.35, truss_z), (7.5, 0.22, 0.22), material="lacquer"),
             mesh("PoleL", "cylinder", (0.25, 0.25, 0.28), (-5.3, (TRUSS_Y + 0.4) / 2, truss_z), (0.16, TRUSS_Y + 0.4, 0.16),
                  material="lacquer"),
             mesh("PoleR", "cylinder", (0.25, 0.25, 0.28), (2.3, (TRUSS_Y + 0.4) / 2, truss_z), (0.16, TRUSS_Y + 0.4, 0.16),
                  material="lacquer")]
    for i, (x, z, tint) in enumerate(SPOTS):
        # The lamp hangs from the truss and tips toward its spot; the beam is a soft cone of light.
        dz = z - truss_z
        tilt = math.degrees(math.atan2(dz, TRUSS_Y - GROUND_TOP))
        drop = TRUSS_Y - GROUND_TOP
        length = math.hypot(drop, dz)
        lamp = node("Spot%d" % i, position=(x, TRUSS_Y, truss_z), rotation=(-tilt, 0, 0), children=[
            mesh("Can", "cylinder", (0.15, 0.15, 0.17), (0, 0, 0), (0.36, 0.45, 0.36), material="lacquer"),
            mesh("Lens", "cylinder", tint, (0, -0.23, 0), (0.3, 0.02, 0.3), material="glow_warm"),
            node("Beam", (0, -0.25 - length / 2, 0), None, (1.5, length, 1.5), [
                {"type": "MeshRenderer", "mesh": "cone", "material": "light_beam", "color": list(tint) + [0.22]}]),
        ])
        parts.append(lamp)
    return parts


def runway_parts():
    slots = [node("Slot%d" % i, position=(RUNWAY_X, GROUND_TOP, z)) for i, z in enumerate(BOARD_Z)]
    return [
        node("Boards", children=slots),
        node("EndTrigger", position=(RUNWAY_X, GROUND_TOP, END_TRIGGER_Z), components=[
            {"type": "TriggerVolume", "center": [0, 1, 0], "size": [RUNWAY_WIDTH, 2, 0.6]}]),
        # The rival's trap: the floor piece under her end-of-show spot slides away with its lid.
        node("TrapDoor", position=(TRAP_X, GROUND_TOP, TRAP_Z), children=[
            node("NpcFloor", position=(0, 0, 0.00374), components=[
                {"type": "Collider", "center": [0, -0.05, 0], "size": [0.9, 0.1, 0.9]}], children=hatch()),
            node("Mark", children=spot_mark()),
        ]),
        trap_pit(),
        node("Water", position=(TRAP_X, -1.6, TRAP_Z), components=[
            {"type": "Collider", "center": [0, -0.5, 0], "size": [6, 1, 6]}], children=[
            # The surface stands above the collider's top, so she lands waist deep in it.
            mesh("Surface", "box", (0.35, 0.7, 1.0), (0, 0.3, 0), (HOLE, 0.04, HOLE), material="water"),
            node("DropWaterVFX", position=(0, 0.2, 0), active=False, components=[
                {"type": "ParticleEffect", "playOnEnable": True, "burstCount": 60, "lifetime": 1.2,
                 "startSpeed": 4.0, "startSize": 0.18, "startColor": [0.6, 0.85, 1.0, 0.9],
                 "shapeRadius": 0.6, "gravityScale": 1.0, "duration": 1.0}])]),
        node("Rose", position=(-0.95, 1.2, -69.9), rotation=(0, 0, -20), active=False, children=rose()),
        node("PoseSparkle", position=(-1.2, 1.2, -69.4), components=[
            {"type": "ParticleEffect", "looping": True, "emissionRate": 30, "lifetime": 1.0, "startSize": 0.1,
             "startColor": [1, 0.95, 0.6, 1], "shapeRadius": 1.2}]),
        node("Lights", components=[{"type": "Animator", "states": ["steady", "flash"],
                                    "transitions": ["steady -> flash if CaptureOn", "flash -> steady if !CaptureOn"]}],
             children=lights()),
        # The boyfriend waits on a podium of his own beside the catwalk.
        mesh("Podium", "rounded_box", (0.95, 0.6, 0.75), (-8.78, (FLOOR_Y + 0.42) / 2, -74.031),
             (1.8, 0.42 - FLOOR_Y, 1.8), material="velvet"),
        # The photo looks back up the runway at the posing couple, who face this way.
        node("CaptureCamera", position=(-1.2, 1.5, -74.5), components=[
            {"type": "Camera", "fieldOfView": 45, "targetWidth": 882, "targetHeight": 496}]),
        node("Director", components=[{"type": "TimelineDirector"}]),
    ]


# --- the screens ------------------------------------------------------------------------------

def rt(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return rt((0, 0), (0, 0), (0, 0), anchor_max=(1, 1))


def ui(name, rect, components=(), children=None, active=True):
    return node(name, components=[rect] + list(components), children=children, active=active)


def image(sprite=None, color=(1, 1, 1, 1), raycast=True):
    c = {"type": "Image", "color": list(color), "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    return c


def label(text, size=48, color=(1, 1, 1, 1), kind="TextLabel", align="Center"):
    return {"type": kind, "text": text, "fontSize": size, "color": list(color), "alignment": align}


def button(name, rect, caption, color=(1.0, 0.45, 0.65, 1)):
    return ui(name, rect, [{"type": "Button"}, image("ui_button", color)],
              children=[ui("Caption", stretch(), [label(caption, 56)])])


def bar(name, rect, fill_color, path):
    return ui(name, rect, [image("ui_bar_back", (0.15, 0.1, 0.2, 0.7), raycast=False),
                           {"type": "ProgressBar", "minValue": 0, "maxValue": 1, "fillImage": path + "/Fill"}],
              children=[ui("Fill", stretch(), [image("ui_bar_fill", fill_color, raycast=False)])])


def loading_view():
    path = "UI/LoadingView"
    return ui("LoadingView", stretch(), [{"type": "UIView", "viewName": "LoadingView"},
                                         {"type": "LoadingView", "loadingBar": path + "/LoadingBar"},
                                         image("ui_loading_back", (0.98, 0.8, 0.88, 1))], children=[
        ui("Title", rt((0.5, 0.62), size=(900, 220)), [label("Runway Duel", 110, (0.55, 0.1, 0.35, 1))]),
        bar("LoadingBar", rt((0.5, 0.3), size=(800, 48)), (1.0, 0.4, 0.65, 1), path + "/LoadingBar"),
        ui("Hint", rt((0.5, 0.25), size=(900, 60)), [label("Dressing the models...", 40, (0.4, 0.2, 0.3, 1))]),
    ])


def main_view():
    return ui("MainView", stretch(), [{"type": "UIView", "viewName": "MainView"}, {"type": "MainView"}], active=False,
              children=[
        ui("TopBar", rt((0.5, 1), (0, -90), (1080, 180), pivot=(0.5, 0.5)), [image("ui_panel", (1, 1, 1, 0.35), raycast=False)],
           children=[
            ui("LevelTxt", rt((0.25, 0.5), size=(420, 90)), [label("Level 1", 60, (0.35, 0.05, 0.25, 1))]),
            ui("DiamondIcon", rt((0.68, 0.5), size=(80, 80)), [image("ui_diamond", raycast=False)]),
            ui("DiamondCountTxt", rt((0.82, 0.5), size=(260, 90)), [label("0", 60, (0.1, 0.35, 0.6, 1), align="Left")]),
        ]),
        ui("Title", rt((0.5, 0.78), size=(1000, 200)), [label("Runway Duel", 120, (0.55, 0.1, 0.35, 1))]),
        button("ButtonStart", rt((0.5, 0.18), size=(620, 170)), "Start"),
        button("ButtonFittingRoom", rt((0.5, 0.08), size=(520, 120)), "Fitting Room", (0.55, 0.5, 0.95, 1)),
    ])


CHOICE_COUNT = 4


def gaming_view():
    path = "UI/GamingView"
    bottom = path + "/Bottom"
    choices = []
    width = 1000 / CHOICE_COUNT
    for i in range(CHOICE_COUNT):
        x = (i + 0.5) / CHOICE_COUNT
        choices.append(ui("Choice%d" % i, rt((x, 0.5), size=(width - 24, width - 24)),
                          [{"type": "Button"}, image("ui_choice", (1, 1, 1, 1))],
                          children=[ui("ChoiceImg%d" % i, rt((0.5, 0.5), size=(width - 60, width - 60)),
                                       [image(None, raycast=False)])]))
    return ui("GamingView", stretch(), [
        {"type": "UIView", "viewName": "GamingView"},
        {"type": "GamingView", "countDownPrg": bottom + "/CountDown", "selectParent": bottom + "/Choices",
         "bottomObj": bottom, "playerAddScoreVFX": path + "/PlayerScore/AddScoreVFX",
         "npcAddScoreVFX": path + "/NpcScore/AddScoreVFX"}], active=False, children=[
        ui("Header", rt((0.5, 1), (0, -130), (1080, 260)), [image("ui_panel", (1, 1, 1, 0.45), raycast=False)], children=[
            ui("ThemeImg", rt((0.12, 0.5), size=(170, 170)), [image(None, raycast=False)]),
            ui("TitleTxt", rt((0.5, 0.65), size=(560, 90)), [label("", 60, (0.45, 0.05, 0.3, 1), kind="Text")]),
            ui("LevelTxt", rt((0.5, 0.28), size=(400, 70)), [label("Level 1", 44, (0.3, 0.2, 0.35, 1))]),
        ]),
        ui("PlayerScore", rt((0.2, 0.82), size=(260, 110)), [image("ui_score_player", (1.0, 0.5, 0.7, 0.9), raycast=False)],
           children=[ui("PlayerScoreTxt", stretch(), [label("0", 64)]),
                     ui("AddScoreVFX", rt(), [{"type": "ParticleEffect", "burstCount": 16, "lifetime": 0.5,
                                               "startSpeed": 150, "startSize": 18, "startColor": [1, 0.9, 0.3, 1]}])]),
        ui("NpcScore", rt((0.8, 0.82), size=(260, 110)), [image("ui_score_npc", (0.5, 0.6, 1.0, 0.9), raycast=False)],
           children=[ui("NpcScoreTxt", stretch(), [label("0", 64)]),
                     ui("AddScoreVFX", rt(), [{"type": "ParticleEffect", "burstCount": 16, "lifetime": 0.5,
                                               "startSpeed": 150, "startSize": 18, "startColor": [0.6, 0.8, 1, 1]}])]),
        ui("Bottom", rt((0.5, 0), (0, 190), (1080, 380)), [image("ui_panel", (1, 1, 1, 0.8))], children=[
            bar("CountDown", rt((0.5, 0.9), size=(900, 30)), (1.0, 0.55, 0.2, 1), bottom + "/CountDown"),
            ui("Choices", rt((0.5, 0.42), size=(1000, 260)), children=choices),
        ]),
    ])


def placeholder_view(name, caption):
    return ui(name, stretch(), [{"type": "UIView", "viewName": name}], active=False, children=[
        ui("Caption", rt((0.5, 0.6), size=(1000, 200)), [label(caption, 72, (0.5, 0.1, 0.35, 1))])])


def popup(name, script, children, backdrop=True):
    comps = [{"type": "UIPopup"}] + ([script] if script else [])
    kids = ([ui("Backdrop", stretch(), [image(None, (0, 0, 0, 0.45))])] if backdrop else []) + children
    return ui(name, stretch(), comps, children=kids)


def score_card_popup():
    cards = []
    for i in range(3):
        cards.append(ui("Card%d" % (i + 1), rt(((i + 1) / 4.0, 0.5), size=(220, 300)),
                        [image("ui_card", (1, 1, 1, 1), raycast=False)],
                        children=[ui("ScoreTxt%d" % (i + 1), stretch(), [label("0", 110, (0.45, 0.05, 0.3, 1))])]))
    return popup("ScoreCardPopup", {"type": "ScoreCardPopup", "scoreTxt1": "Panel/Card1/ScoreTxt1",
                                    "scoreTxt2": "Panel/Card2/ScoreTxt2", "scoreTxt3": "Panel/Card3/ScoreTxt3"},
                 [ui("Panel", rt((0.5, 0.62), size=(1000, 420)), children=[
                     ui("Judges", rt((0.5, 0.95), size=(900, 80)), [label("The judges say", 56, (1, 1, 1, 1))])] + cards)],
                 backdrop=False)


def defeat_popup():
    return popup("DefeatPopup", {"type": "DefeatPopup"}, [
        ui("Panel", rt((0.5, 0.5), size=(900, 700)), [image("ui_panel", (1, 0.93, 0.96, 1))], children=[
            ui("Title", rt((0.5, 0.78), size=(800, 140)), [label("So close!", 90, (0.55, 0.1, 0.35, 1))]),
            ui("Body", rt((0.5, 0.55), size=(800, 120)), [label("The rival won the judges this time.", 44, (0.35, 0.2, 0.3, 1))]),
            button("ButtonTryAgain", rt((0.5, 0.2), size=(560, 150)), "Try Again"),
        ])])


def skip_popup():
    return popup("SkipPopup", {"type": "SkipPopup"}, [
        ui("Panel", rt((0.5, 0.3), size=(900, 360)), [image("ui_panel", (1, 0.93, 0.96, 1))], children=[
            ui("Title", rt((0.5, 0.7), size=(800, 120)), [label("What a moment!", 70, (0.55, 0.1, 0.35, 1))]),
            button("ButtonSkip", rt((0.5, 0.25), size=(480, 130)), "Continue"),
        ])])


POPUPS = {"ScoreCardPopup": score_card_popup, "DefeatPopup": defeat_popup, "SkipPopup": skip_popup}


def ui_root():
    names = sorted(POPUPS)
    return ui("UI", stretch(), [
        {"type": "Canvas"},
        {"type": "UILayer", "popupNames": names, "popupPrefabs": ["ui/" + n for n in names], "popupParent": "UI/Popups"},
    ], children=[
        main_view(), gaming_view(),
        placeholder_view("FittingRoomView", "Fitting Room"),
        placeholder_view("PunishmentSelectView", "Choose the romance!"),
        loading_view(),
        node("Popups", components=[stretch()]),
    ])


# --- the ad settings -----------------------------------------------------------------------------

def ad_nodes():
    """The mediated and app-open ads' settings: the SDK key and the unit ids of the ad account."""
    max_ad = {"type": "MaxAd",
              "sdkKey": "1Fw-DQ4lvPNiw1-_IoscewMLUay45MT2x-_xy9c5qW36sgquOSq-1lKeR_WEU9PeAMKFVSuMx6BzC9wRa_eB2i",
              "enableBanner": True, "androidBannerAdUnitId": "7b1e0c5a9d3f4e21", "iosBannerAdUnitId": "c2f8a61d0e4b7a93",
              "bannerPosition": "BottomCenter",
              "enableMediumBanner": False, "androidMediumBannerAdUnitId": "3d9a7f20b6c1e845",
              "iosMediumBannerAdUnitId": "e5b04c8f2a7d1963", "mediumBannerPosition": "Centered",
              "enableInterstitial": True, "androidInterstitialAdUnitId": "a84f2d6e1c9b0537",
              "iosInterstitialAdUnitId": "5c7e93a1f0d2b648",
              "enableExtraInterstitial": True, "androidExtraInterstitialAdUnitId": "f1c6b8340e2a97d5",
              "iosExtraInterstitialAdUnitId": "0b9d4e7a6f3c1852",
              "enableRv": True, "androidRvAdUnitId": "92e5a0c7d4b1f386", "iosRvAdUnitId": "6a3f1b9e8c0d2574",
              "watchdogSeconds": 30}
    app_open = {"type": "AdmobAppOpenAd", "androidAppOpenAdUnitId": "4e7d2b19c0a6f583",
                "iosAppOpenAdUnitId": "d8305f6e1b4c9a72"}
    return [node("MaxAd", components=[max_ad]), node("AdmobAppOpenAd", components=[app_open])]


def main():
    levels = [load("data/Level/" + f) for f in sorted(os.listdir(os.path.join(ROOT, "data/Level")))]
    items = load("stage/env_items.json")
    lib = load("data/ResLib/ResLib.json")
    looks = load("wardrobe/looks.json")

    for kind in lib["boardDic"]:
        write("prefabs/" + lib["boardDic"][kind] + ".json", board_prefab(kind))
    for name, make in POPUPS.items():
        write("prefabs/ui/%s.json" % name, make())

    level_names = [f[:-5] for f in sorted(os.listdir(os.path.join(ROOT, "data/Level")))]
    managers = node("Managers", children=[
        node("GameManager", components=[{"type": "GameManager"}]),
        node("LevelManager", components=[{"type": "LevelManager", "levels": level_names,
                                          "land1": "Stage/Land1", "land2": "Stage/Land2",
                                          "envParent": "Stage/Environment"}]),
        node("CameraManager", components=[{"type": "CameraManager", "mainCamera": "Stage/Player/MainCamera"}]),
        node("ScoreManager", components=[{"type": "ScoreManager"}]),
        node("ResManager", components=[{"type": "ResManager", "player": "Stage/Player", "npc": "Stage/Npc",
                                        "npcMan": "Stage/NpcMan", "boardParent": "Stage/Boards",
                                        "endTrigger": "Stage/EndTrigger", "npcFloor": "Stage/TrapDoor/NpcFloor",
                                        "rose": "Stage/Rose", "poseSparkleVFX": "Stage/PoseSparkle",
                                        "dropWaterVFX": "Stage/Water/DropWaterVFX", "lightAnimator": "Stage/Lights",
                                        "captureCamera": "Stage/CaptureCamera"}]),
        node("DirectorManager", components=[{"type": "DirectorManager", "playableDirector": "Stage/Director"}]),
        node("AudioManager", components=[{"type": "AudioManager"}, {"type": "SoundPlayer", "soundList": "sounds"}]),
        node("UIManager", components=[{"type": "UIManager", "gamingView": "UI/GamingView"}]),
        node("AdManager", components=[{"type": "AdManager"}]),
    ] + ad_nodes())
    player = girl("Stage/Player", "Player", "Player", (-2.94, 0.543, -0.1), lib, looks, {})
    # The camera rides on the player from the start, at her start pose.
    player["children"].append(node("MainCamera", position=(0.06066656, 1.3364371, 3.1999998), rotation=(0, -180, 0),
                                   components=[{"type": "Camera", "fieldOfView": 50, "farClipPlane": 300},
                                               {"type": "CameraFollow"}]))
    rival = girl("Stage/Npc", "Npc", "Npc", (0.07, 0.543, -0.1), lib, looks, {})
    stage = node("Stage", children=[
        land("Land1", RUNWAY_START, -38.0, 4),
        land("Land2", -38.0, RUNWAY_END, 4),
        catwalk(),
        environment(levels, items),
        player, rival, boyfriend(lib, looks),
    ] + runway_parts())
    write("scenes/Main.json", {"objects": [managers, stage, ui_root()]})


if __name__ == "__main__":
    main()
