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
    # Walking into the gate opens the choice for its kind.
    return node("Board" + kind, components=[
        {"type": "TriggerVolume", "center": [0, 1, 0], "size": [RUNWAY_WIDTH, 2, 0.6]}], children=[
        mesh("PostL", "cylinder", (1, 1, 1), (-3.2, 1.6, 0), (0.25, 3.2, 0.25)),
        mesh("PostR", "cylinder", (1, 1, 1), (3.2, 1.6, 0), (0.25, 3.2, 0.25)),
        mesh("Beam", "box", color, (0, 3.3, 0), (6.8, 0.5, 0.3)),
        mesh("Sign", "box", color, (0, 3.3, 0.16), (1.4, 1.0, 0.05)),
    ])


# --- the two girls, the boyfriend ------------------------------------------------------------

GIRL_ANIMATOR_STATES = ["idle", "walk", "show", "dance", "defeat", "proposal", "falling"]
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


def cloth_visual(name, look):
    """The 3D shape of a piece; drawn from its look (filled in with the renderer)."""
    return []


def girl(path, name, kind, position, lib, looks, extra_fields):
    pieces = [n for n in lib["clothSpriteList"]]
    worn = {"default_top", "default_pants"}
    children = []
    handhelds = []
    for piece in pieces:
        if piece.split("_")[1] == "handheld":
            handhelds.append(piece)
            continue
        children.append(node(piece, active=piece in worn, children=cloth_visual(piece, looks.get(piece))))
    hand = node("Hand", position=(0.35, 0.9, 0.15),
                children=[node(h, active=False, children=cloth_visual(h, looks.get(h))) for h in handhelds])
    children.append(hand)
    children.append(node("ChargeVFX", position=(0, 1.0, 0), components=[
        {"type": "ParticleEffect", "burstCount": 24, "lifetime": 0.6, "startSpeed": 2.5, "startSize": 0.12,
         "startColor": [1.0, 0.85, 0.3, 1.0], "shapeRadius": 0.4, "duration": 0.5}]))
    layers = ["Base Layer"] + sorted({h.split("_")[0] for h in handhelds})
    component = {"type": kind, "moveSpeed": 2.5, "animator": path, "chargeVFX": path + "/ChargeVFX",
                 "handheldList": [path + "/Hand/" + h for h in handhelds]}
    component.update(extra_fields)
    return node(name, position=position, rotation=(0, 180, 0), components=[
        component,
        {"type": "Animator", "states": GIRL_ANIMATOR_STATES, "clipLengths": [2.0, 0.8, 1.6, 1.2, 2.0, 2.0, 1.0],
         "oneShot": ["show"], "transitions": GIRL_TRANSITIONS, "layers": layers},
        {"type": "PhysicsBody", "center": [0, 0.85, 0], "size": [0.5, 1.7, 0.4], "useGravity": False,
         "isKinematic": False},
    ], children=children)


def boyfriend(lib):
    pieces = []
    for outfit in lib["manClothsList"]:
        base = outfit["name"].lower()
        for part in ("jacket", "trousers", "shoes"):
            pieces.append(node("%s_%s" % (base, part), active=False))
    return node("NpcMan", position=(-8.78, 0.42, -74.031), rotation=(0, 180, 0), components=[
        {"type": "Animator", "states": ["idle", "run", "proposal"], "transitions": [
            "Any -> run on Run", "idle -> proposal if Proposal", "run -> proposal if Proposal",
            "proposal -> idle if !Proposal"]},
    ], children=[node("Outfits", children=pieces)])


# --- the runway's moving parts ---------------------------------------------------------------

BOARD_Z = [-10.0, -24.0, -38.0, -52.0]   # first within one countdown of the start, then > 12.5 apart
END_TRIGGER_Z = -67.0                    # > 12.5 past the last board; the camera's end pose faces the show spot


def runway_parts():
    slots = [node("Slot%d" % i, position=(RUNWAY_X, GROUND_TOP, z)) for i, z in enumerate(BOARD_Z)]
    return [
        node("Boards", children=slots),
        node("EndTrigger", position=(RUNWAY_X, GROUND_TOP, END_TRIGGER_Z), components=[
            {"type": "TriggerVolume", "center": [0, 1, 0], "size": [RUNWAY_WIDTH, 2, 0.6]}]),
        # The rival's trap: a small floor piece under her end-of-show spot that slides away.
        node("TrapDoor", position=(-0.05, GROUND_TOP, -69.48), children=[
            node("NpcFloor", position=(0, 0, 0.00374), components=[
                {"type": "Collider", "center": [0, -0.05, 0], "size": [0.9, 0.1, 0.9]}]),
        ]),
        node("Water", position=(-0.05, -1.6, -69.48), components=[
            {"type": "Collider", "center": [0, -0.5, 0], "size": [6, 1, 6]}], children=[
            node("DropWaterVFX", position=(0, 0.2, 0), active=False, components=[
                {"type": "ParticleEffect", "playOnEnable": True, "burstCount": 60, "lifetime": 1.2,
                 "startSpeed": 4.0, "startSize": 0.18, "startColor": [0.6, 0.85, 1.0, 0.9],
                 "shapeRadius": 0.6, "gravityScale": 1.0, "duration": 1.0}])]),
        node("Rose", position=(-0.95, 1.2, -69.9), active=False),
        node("PoseSparkle", position=(-1.2, 1.2, -69.4), components=[
            {"type": "ParticleEffect", "looping": True, "emissionRate": 30, "lifetime": 1.0, "startSize": 0.1,
             "startColor": [1, 0.95, 0.6, 1], "shapeRadius": 1.2}]),
        node("Lights", components=[{"type": "Animator", "states": ["steady", "flash"],
                                    "transitions": ["steady -> flash if CaptureOn", "flash -> steady if !CaptureOn"]}]),
        node("CaptureCamera", position=(-1.2, 1.6, -66.0), components=[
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
    ])
    player = girl("Stage/Player", "Player", "Player", (-2.94, 0.543, -0.1), lib, looks, {})
    # The camera rides on the player from the start, at her start pose.
    player["children"].append(node("MainCamera", position=(0.06066656, 1.3364371, 3.1999998), rotation=(0, -180, 0),
                                   components=[{"type": "Camera", "fieldOfView": 50, "farClipPlane": 300},
                                               {"type": "CameraFollow"}]))
    rival = girl("Stage/Npc", "Npc", "Npc", (0.07, 0.543, -0.1), lib, looks, {})
    stage = node("Stage", children=[
        land("Land1", 8.0, -38.0, 4),
        land("Land2", -38.0, -80.0, 4),
        environment(levels, items),
        player, rival, boyfriend(lib),
    ] + runway_parts())
    write("scenes/Main.json", {"objects": [managers, stage, ui_root()]})


if __name__ == "__main__":
    main()
