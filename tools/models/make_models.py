# Writes the characters as skinned glTF binaries: one smooth body from a skin-modifier skeleton,
# a head with a face, sculpted hair, and the expressions as shape keys.
#   blender -b --factory-startup --python tools/models/make_models.py -- OUT_DIR [NAME ...]
# The bones carry the rig's names and stand where the stage's skeletons put them, each unturned at
# rest, so the game's bone transforms skin the mesh directly. tools/models/make-models.sh packs
# the output with gltfpack into content/models/.
import math
import os
import sys

import bmesh
import bpy
from mathutils import Matrix, Vector

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from characters import CHARACTERS, EXPRESSIONS, SPRINGS, face_moves  # noqa: E402


def B(p):
    """Game space (y up, facing +z, her right +x) to Blender's (z up, facing -y)."""
    return Vector((p[0], -p[2], p[1]))


def reset_scene():
    bpy.ops.wm.read_factory_settings(use_empty=True)


# ---- skeleton ---------------------------------------------------------------------------------

def bone_positions(s):
    """Each bone's rest position in game space, from the stage's proportions."""
    at = {}
    at["Hips"] = (0, s["hips"], 0)
    at["Spine"] = (0, at["Hips"][1] + s["spine"], 0)
    at["Chest"] = (0, at["Spine"][1] + s["chest"], 0)
    at["Neck"] = (0, at["Chest"][1] + s["neck"], 0)
    at["Head"] = (0, at["Neck"][1] + s["head"], 0)
    for side, sign in (("L", -1), ("R", 1)):
        sx, sy = sign * s["shoulderX"], at["Chest"][1] + s["shoulderY"]
        at["UpperArm" + side] = (sx, sy, 0)
        at["LowerArm" + side] = (sx, sy - s["upperArm"], 0)
        at["Hand" + side] = (sx, sy - s["upperArm"] - s["lowerArm"], 0)
        hx, hy = sign * s["hipX"], at["Hips"][1] + s["hipY"]
        at["UpperLeg" + side] = (hx, hy, 0)
        at["LowerLeg" + side] = (hx, hy - s["upperLeg"], 0)
        at["Foot" + side] = (hx, hy - s["upperLeg"] - s["lowerLeg"], 0)
    return at


PARENTS = {
    "Spine": "Hips", "Chest": "Spine", "Neck": "Chest", "Head": "Neck",
    "UpperArmL": "Chest", "LowerArmL": "UpperArmL", "HandL": "LowerArmL",
    "UpperArmR": "Chest", "LowerArmR": "UpperArmR", "HandR": "LowerArmR",
    "UpperLegL": "Hips", "LowerLegL": "UpperLegL", "FootL": "LowerLegL",
    "UpperLegR": "Hips", "LowerLegR": "UpperLegR", "FootR": "LowerLegR",
}
BONES = ["Hips"] + list(PARENTS)
CHILD = {"Hips": "Spine", "Spine": "Chest", "Chest": "Neck", "Neck": "Head",
         "UpperArmL": "LowerArmL", "LowerArmL": "HandL", "UpperArmR": "LowerArmR", "LowerArmR": "HandR",
         "UpperLegL": "LowerLegL", "LowerLegL": "FootL", "UpperLegR": "LowerLegR", "LowerLegR": "FootR"}


def make_armature(name, at, along_limbs, extra=()):
    """Bones along the limbs weight the body well; bones all pointing up export unturned.
    `extra` adds (bone, parent, point) after the rig's own."""
    data = bpy.data.armatures.new(name)
    rig = bpy.data.objects.new(name, data)
    bpy.context.collection.objects.link(rig)
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.mode_set(mode="EDIT")
    for bone in BONES:
        eb = data.edit_bones.new(bone)
        eb.head = B(at[bone])
        if along_limbs and bone in CHILD:
            eb.tail = B(at[CHILD[bone]])
        elif along_limbs and bone.startswith("Hand"):
            eb.tail = eb.head + Vector((0, 0, -0.08))
        elif along_limbs and bone.startswith("Foot"):
            eb.tail = eb.head + Vector((0, -0.1, -0.05))
        else:
            eb.tail = eb.head + Vector((0, 0, 0.06))
        eb.roll = 0
        if bone in PARENTS:
            eb.parent = data.edit_bones[PARENTS[bone]]
    for bone, parent, point in extra:
        eb = data.edit_bones.new(bone)
        eb.head = B(point)
        eb.tail = eb.head + Vector((0, 0, 0.06))
        eb.roll = 0
        eb.parent = data.edit_bones[parent]
    bpy.ops.object.mode_set(mode="OBJECT")
    return rig


# ---- meshes -------------------------------------------------------------------------------------

def skin_body(name, nodes, edges):
    """A smooth closed body from points with radii joined by edges (the skin modifier's input)."""
    mesh = bpy.data.meshes.new(name)
    mesh.from_pydata([B(n[1]) for n in nodes], edges, [])
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.collection.objects.link(obj)
    skin = obj.modifiers.new("Skin", "SKIN")
    skin.branch_smoothing = 0.6
    skin.use_smooth_shade = True
    for i, n in enumerate(nodes):
        rx, rz = n[2] if isinstance(n[2], tuple) else (n[2], n[2])
        mesh.skin_vertices[0].data[i].radius = (rx, rz)
    mesh.skin_vertices[0].data[0].use_root = True
    sub = obj.modifiers.new("Smooth", "SUBSURF")
    sub.levels = 2
    sub.render_levels = 2
    apply_modifiers(obj)
    return obj


def apply_modifiers(obj):
    bpy.context.view_layer.objects.active = obj
    for mod in list(obj.modifiers):
        bpy.ops.object.modifier_apply(modifier=mod.name)


def ellipsoid(name, centre, radii, tilt=0.0, segments=16, rings=8, keep=None, thickness=0.0):
    """A UV sphere scaled to radii (game axes), turned by tilt degrees about the view axis.
    keep(p) filters vertices (game-space offsets from the centre divided by the radii); an open
    shell gets `thickness`, so its cut edge shows a rim and never its inside."""
    mesh = bpy.data.meshes.new(name)
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=segments, v_segments=rings, radius=1.0)
    if keep:
        gone = [v for v in bm.verts if not keep((v.co.x, v.co.z, -v.co.y))]
        bmesh.ops.delete(bm, geom=gone, context="VERTS")
    turn = Matrix.Rotation(math.radians(-tilt), 4, "Y")
    for v in bm.verts:
        g = Vector((v.co.x * radii[0], v.co.z * radii[1], -v.co.y * radii[2]))
        v.co = turn @ B(g) + B(centre)
    for f in bm.faces:
        f.smooth = True
    bm.to_mesh(mesh)
    bm.free()
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.collection.objects.link(obj)
    if thickness:
        shell = obj.modifiers.new("Shell", "SOLIDIFY")
        shell.thickness = thickness
        shell.offset = -1.0
        apply_modifiers(obj)
    return obj


def tube(name, points, radii, segments=12):
    """A smooth strand through points (game space), radius per point, capped at both ends."""
    nodes = [(f"{name}{i}", p, r) for i, (p, r) in enumerate(zip(points, radii))]
    return skin_body(name, nodes, [(i, i + 1) for i in range(len(points) - 1)])


# ---- characters -------------------------------------------------------------------------------------

def body_nodes(c, at):
    """The body's skin-modifier skeleton: trunk, arms with a thumb apart, legs with feet."""
    b = c["body"]
    hips, waist, chest = at["Hips"][1], at["Spine"][1] + 0.03, at["Chest"][1] + 0.04
    nodes = [
        ("pelvis", (0, hips, 0), b["pelvis"]),
        ("waist", (0, waist, 0), b["waist"]),
        ("chest", (0, chest, 0.005), b["chest"]),
        ("shoulders", (0, at["UpperArmR"][1] - 0.01, 0), b["shoulders"]),
        ("neck", (0, at["Neck"][1] + 0.01, 0), b["neck"]),
        ("neckTop", (0, at["Head"][1] + 0.05, 0.005), b["neck"]),
    ]
    edges = [(0, 1), (1, 2), (2, 3), (3, 4), (4, 5)]

    def chain(points, start):
        first = len(nodes)
        for i, n in enumerate(points):
            nodes.append(n)
            edges.append((start if i == 0 else first + i - 1, first + i))
        return first

    for side, sign in (("L", -1), ("R", 1)):
        sh, el, hand = at["UpperArm" + side], at["LowerArm" + side], at["Hand" + side]
        x = sh[0]
        arm = chain([
            ("shoulder" + side, (x * 0.8, sh[1] - 0.015, 0), b["shoulder"]),
            ("arm" + side, (x, (sh[1] + el[1]) / 2, 0), b["upperArm"]),
            ("elbow" + side, (x, el[1], 0), b["elbow"]),
            ("forearm" + side, (x, (el[1] + hand[1]) / 2 + 0.02, 0), b["forearm"]),
            ("wrist" + side, (x, hand[1] + 0.01, 0.003), b["wrist"]),
        ], 3)
        wrist = arm + 4
        palm = chain([
            ("palm" + side, (x, hand[1] - 0.04, 0.004), b["palm"]),
            ("fingers" + side, (x, hand[1] - 0.085, 0.006), b["fingers"]),
            ("tips" + side, (x, hand[1] - 0.115, 0.006), b["tips"]),
        ], wrist)
        # The thumb leaves the palm toward the front and stands off the fingers, a gap between,
        # so the hand reads as a hand at phone size.
        chain([
            ("thumbBase" + side, (x - sign * 0.01, hand[1] - 0.018, 0.022), b["thumb"]),
            ("thumbMid" + side, (x - sign * 0.015, hand[1] - 0.04, 0.041), b["thumb"] * 0.9),
            ("thumbTip" + side, (x - sign * 0.016, hand[1] - 0.062, 0.052), b["thumbTip"]),
        ], palm)
        up, knee, ankle = at["UpperLeg" + side], at["LowerLeg" + side], at["Foot" + side]
        lx = up[0]
        leg = chain([
            ("hip" + side, (lx, up[1] - 0.02, 0), b["hip"]),
            ("thigh" + side, (lx, (up[1] + knee[1]) / 2 + 0.03, 0), b["thigh"]),
            ("knee" + side, (lx, knee[1], 0.005), b["knee"]),
            ("calf" + side, (lx, (knee[1] + ankle[1]) / 2 + 0.06, -0.005), b["calf"]),
            ("ankle" + side, (lx, ankle[1] + 0.02, 0), b["ankle"]),
        ], 0)
        chain([
            ("heel" + side, (lx, 0.03, -0.01), b["heel"]),
            ("toes" + side, (lx, 0.025, 0.11), b["toes"]),
        ], leg + 4)
    return nodes, edges


def head_parts(c):
    """The head, its face and hair, each a part the expressions can find again."""
    h, f = c["head"], c["face"]
    centre = h["centre"]

    def at(x, y, z):
        return (centre[0] + x, centre[1] + y, centre[2] + z)

    parts = []

    def add(kind, obj, colour=(1, 1, 1), material="skin"):
        parts.append((kind, obj, colour, material))

    add("head", ellipsoid("head", centre, h["size"], segments=32, rings=18))
    for shape, name, where, radii, options in c.get("shapes", lambda at: [])(at):
        add("head", ellipsoid(name, where, radii, **options))
    add("nose", ellipsoid("nose", at(0, f["noseY"], h["size"][2] * 0.93), f.get("nose", (0.011, 0.01, 0.01))))
    ex, ey, ez = f["eyeX"], f["eyeY"], f["eyeZ"]
    for side, sign in (("L", -1), ("R", 1)):
        x = sign * ex
        add("white" + side, ellipsoid("white" + side, at(x, ey, ez), f["white"], 0), (1, 1, 1), "face")
        drop = f.get("irisDrop", 0.004)
        add("iris" + side, ellipsoid("iris" + side, at(x - sign * 0.003, ey - drop, ez + 0.007), f["iris"]), f["irisColour"], "face")
        add("pupil" + side, ellipsoid("pupil" + side, at(x - sign * 0.003, ey - drop - 0.002, ez + 0.012), f["pupil"]), (0.05, 0.03, 0.04),
            "face")
        # Both shines on the same side, as from one light.
        add("shine" + side, ellipsoid("shine" + side, at(x + 0.009, ey + 0.01, ez + 0.016), f["shine"], segments=10, rings=5),
            (1, 1, 1), "face")
        if f["shine2"]:
            add("shine2" + side, ellipsoid("shine2" + side, at(x - 0.008, ey - 0.016, ez + 0.015), f["shine2"], segments=8, rings=4),
                (1, 1, 1), "face")
        add("lash" + side, ellipsoid("lash" + side, at(x + sign * 0.002, ey + f["white"][1] * 0.78, ez + 0.007), f["lash"],
                                     sign * f["lashTilt"]), f["lashColour"], "face")
        if f["flick"]:
            add("lash" + side, ellipsoid("flick" + side, at(x + sign * f["white"][0] * 1.05, ey + f["white"][1] * 0.75, ez - 0.004),
                                         f["flick"], sign * 35), f["lashColour"], "face")
        add("brow" + side, ellipsoid("brow" + side, at(x + sign * 0.004, ey + f["browY"], f.get("browZ", ez - 0.004)), f["brow"], sign * f["browTilt"]),
            f["browColour"], "face")
        if f["blush"]:
            add("blush" + side, ellipsoid("blush" + side, at(sign * (ex + 0.03), ey - 0.045, ez - 0.025), f["blush"], 0),
                (1.0, 0.6, 0.62), "face")
    add("mouth", ellipsoid("mouth", at(0, f["mouthY"], f["mouthZ"]), f["mouth"], keep=lambda p: p[1] <= 0.15),
        f["lipColour"], "face")
    if f.get("mole"):
        add("mole", ellipsoid("mole", at(0.05, -0.095, h["size"][2] * 0.8), (0.006, 0.006, 0.004)), (0.3, 0.15, 0.12), "face")
    for shape, name, where, radii, options in c["hair"](at, h["size"]):
        piece = ellipsoid(name, where, radii, **options) if shape == "ellipsoid" else tube(name, where, radii)
        add("hair", piece, c["hairColour"], "hair")
    return parts


def tag(obj, name, colour, group="Head"):
    """Marks a part's vertices (for the expressions), paints it, and weights it to its bone."""
    for g in (group, "part:" + name):
        vg = obj.vertex_groups.get(g) or obj.vertex_groups.new(name=g)
        vg.add(range(len(obj.data.vertices)), 1.0, "REPLACE")
    paint(obj, colour)


def paint(obj, colour):
    # Per vertex: this exporter reads corner colours by vertex index.
    layer = obj.data.color_attributes.get("Col") or obj.data.color_attributes.new("Col", "BYTE_COLOR", "POINT")
    for d in layer.data:
        d.color = (*colour, 1.0)


def material(name, rgb, roughness=0.6):
    """Vertex colours (COLOR_0) carry the face's details over the material's colour."""
    m = bpy.data.materials.get(name) or bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (*rgb, 1.0)
    bsdf.inputs["Roughness"].default_value = roughness
    m.use_backface_culling = True
    return m


def set_material(obj, mat):
    obj.data.materials.clear()
    obj.data.materials.append(mat)


def srgb_to_linear(c):
    return tuple(x / 12.92 if x <= 0.04045 else ((x + 0.055) / 1.055) ** 2.4 for x in c)


def dress_body(body, c):
    """Cloth over the trunk and the top of the legs, chosen by the bones that move each face."""
    mats = {k: material(f"{c['name']}_{k}", srgb_to_linear(v)) for k, v in c["materials"].items()}
    body.data.materials.clear()
    for m in mats.values():
        body.data.materials.append(m)
    groups = {g.index: g.name for g in body.vertex_groups}
    slots = [k for k in c["materials"]]
    for poly in body.data.polygons:
        worn = c["cloth"](dominant(body, poly, groups), game(poly.center))
        poly.material_index = slots.index(worn or "skin")
    paint(body, (1, 1, 1))
    return mats


def dominant(body, poly, groups):
    total = {}
    for vi in poly.vertices:
        for g in body.data.vertices[vi].groups:
            total[groups[g.group]] = total.get(groups[g.group], 0) + g.weight
    return max(total, key=total.get) if total else ""


def weighted_body(c):
    """The body skinned to an armature standing in the rest pose; returns the body, that
    armature and the bones' positions."""
    at = bone_positions(c["skeleton"])
    weigher = make_armature("Weigher", spread_positions(at), along_limbs=True)
    nodes, edges = body_nodes(c, at)
    body = skin_body(c["name"], spread_nodes(nodes, at), edges)
    # Automatic weights over bones that lie along the spread limbs.
    bpy.ops.object.select_all(action="DESELECT")
    body.select_set(True)
    weigher.select_set(True)
    bpy.context.view_layer.objects.active = weigher
    bpy.ops.object.parent_set(type="ARMATURE_AUTO")
    untie_limbs(body)
    unspread(body, weigher, at)
    return body, weigher, at


def build(c, out_dir):
    reset_scene()
    body, weigher, at = weighted_body(c)
    mats = dress_body(body, c)
    mats["face"] = material(f"{c['name']}_face", (1, 1, 1), 0.35)
    mats["hair"] = material(f"{c['name']}_hair", (1, 1, 1), 0.45)
    limit_weights(body)

    # The head is a mesh of its own on the same skin: only its vertices carry the expressions.
    pieces = head_parts(c)
    for kind, obj, colour, mat_name in pieces:
        tag(obj, kind, srgb_to_linear(colour) if mat_name != "skin" else (1, 1, 1))
        set_material(obj, mats[mat_name])
        for chain in SPRINGS[c["name"]]:
            if kind == "hair" and obj.name.startswith(chain["parts"]):
                swing_weights(obj, chain)
    head = pieces[0][1]
    head.name = head.data.name = c["name"] + "Head"
    bpy.ops.object.select_all(action="DESELECT")
    for _, obj, _, _ in pieces:
        obj.select_set(True)
    bpy.context.view_layer.objects.active = head
    bpy.ops.object.join()
    add_expressions(head, c)
    for g in [g for g in head.vertex_groups if g.name.startswith("part:")]:
        head.vertex_groups.remove(g)

    # The exported skeleton: the same bones, unturned, so its rest pose is the rig's.
    rig = make_armature("Rig", at, along_limbs=False, extra=spring_bones(c))
    body.parent = rig
    body.modifiers.new("Armature", "ARMATURE").object = rig
    head.parent = rig
    head.modifiers.new("Armature", "ARMATURE").object = rig
    bpy.data.objects.remove(weigher)
    export([body, head], rig, os.path.join(out_dir, c["file"]))


def spring_bones(c):
    return [(bone, chain["parent"], point) for chain in SPRINGS[c["name"]] for bone, point in chain["bones"]]


def smooth(t):
    t = min(max(t, 0.0), 1.0)
    return t * t * (3 - 2 * t)


def swing_weights(obj, chain, root_blend=0.06, joint_blend=0.08):
    """Hands a hair part over from its rig bone to its spring chain: the root keeps it where it
    leaves the head, each bone takes it down to the next, blended across the joint between."""
    points = [Vector(p) for _, p in chain["bones"]] + [Vector(chain["tip"])]
    starts = [0.0]
    for a, b in zip(points, points[1:]):
        starts.append(starts[-1] + (b - a).length)
    groups = [obj.vertex_groups.get(n) or obj.vertex_groups.new(name=n) for n, _ in chain["bones"]]
    parent = obj.vertex_groups[chain["parent"]]
    for v in obj.data.vertices:
        p = Vector(game(v.co))
        nearest, along = None, 0.0
        for i, (a, b) in enumerate(zip(points, points[1:])):
            seg = b - a
            t = min(max((p - a).dot(seg) / seg.length_squared, 0.0), 1.0)
            d = (a + seg * t - p).length
            if nearest is None or d < nearest:
                nearest, along = d, starts[i] + t * seg.length
        share = smooth(along / root_blend) * chain["share"]
        onward = [1.0] + [smooth((along - starts[i] + joint_blend / 2) / joint_blend) for i in range(1, len(groups))] + [0.0]
        parent.add([v.index], 1.0 - share, "REPLACE")
        for i, g in enumerate(groups):
            w = share * onward[i] * (1.0 - onward[i + 1])
            if w > 1e-4:
                g.add([v.index], w, "REPLACE")


# Limbs spread while the weights are found: hanging at rest, a hand lies against the thigh, and
# the automatic weights would tie the two together.
SPREAD = {"UpperArm": 40.0, "UpperLeg": 6.0}
LIMB_NODES = {"UpperArm": ("shoulder", "arm", "elbow", "forearm", "wrist", "palm", "fingers", "tips", "thumbBase", "thumbMid", "thumbTip"),
              "UpperLeg": ("hip", "thigh", "knee", "calf", "ankle", "heel", "toes")}


def spread_turn(root, side, at, sign=1):
    """The turn that spreads the limb at `root` (UpperArm or UpperLeg) of `side` away from the body."""
    sided = -1 if side == "L" else 1
    pivot = B(at[root + side])
    turn = Matrix.Rotation(math.radians(sign * sided * SPREAD[root]), 4, Vector((0, -1, 0)))
    return Matrix.Translation(pivot) @ turn @ Matrix.Translation(-pivot)


def spread_positions(at):
    out = dict(at)
    for root in SPREAD:
        for side in "LR":
            m = spread_turn(root, side, at)
            for bone in at:
                if bone != root + side and bone.endswith(side) and bone[:-1] in CHAIN[root]:
                    out[bone] = game(m @ B(at[bone]))
    return out


def spread_nodes(nodes, at):
    out = []
    for name, p, r in nodes:
        for root, kinds in LIMB_NODES.items():
            side = name[-1]
            if side in "LR" and name[:-1] in kinds:
                p = game(spread_turn(root, side, at) @ B(p))
        out.append((name, p, r))
    return out


def unspread(body, weigher, at):
    """Brings the limbs back down to the rest pose through their weights."""
    bpy.context.view_layer.objects.active = weigher
    bpy.ops.object.mode_set(mode="POSE")
    for root in SPREAD:
        for side in "LR":
            bone = weigher.pose.bones[root + side]
            bone.matrix = spread_turn(root, side, at, -1) @ bone.matrix
            bpy.context.view_layer.update()
    bpy.ops.object.mode_set(mode="OBJECT")
    bpy.context.view_layer.objects.active = body
    bpy.ops.object.modifier_apply(modifier="Armature")


CHAIN = {"UpperArm": ("UpperArm", "LowerArm", "Hand"), "UpperLeg": ("UpperLeg", "LowerLeg", "Foot")}
TRUNK_OF = {"UpperArm": "Chest", "UpperLeg": "Hips"}


def untie_limbs(body):
    """A vertex moved by two limbs (the crotch, between the thighs) follows the stronger one and
    the trunk, so lifting one leg does not drag the other's side."""
    names = {g.index: g.name for g in body.vertex_groups}

    def limb(name):
        for root, chain in CHAIN.items():
            if name[:-1] in chain and name[-1] in "LR":
                return root, name[-1]
        return None

    for v in body.data.vertices:
        by_limb = {}
        for g in v.groups:
            key = limb(names[g.group])
            if key:
                by_limb.setdefault(key, []).append((g.group, g.weight))
        if len(by_limb) < 2:
            continue
        strongest = max(by_limb, key=lambda k: sum(w for _, w in by_limb[k]))
        for key, groups in by_limb.items():
            if key == strongest:
                continue
            for group, weight in groups:
                body.vertex_groups[group].remove([v.index])
                body.vertex_groups[TRUNK_OF[key[0]]].add([v.index], weight, "ADD")


def limit_weights(body):
    bpy.context.view_layer.objects.active = body
    bpy.ops.object.mode_set(mode="WEIGHT_PAINT")
    bpy.ops.object.vertex_group_limit_total(group_select_mode="ALL", limit=4)
    bpy.ops.object.vertex_group_normalize_all(group_select_mode="ALL", lock_active=False)
    bpy.ops.object.mode_set(mode="OBJECT")


def part_vertices(body):
    """Each tagged part's vertices, by part name."""
    groups = [g.index for g in body.vertex_groups if g.name.startswith("part:")]
    out = {}
    for v in body.data.vertices:
        for g in v.groups:
            if g.group in groups and g.weight > 0.5:
                name = body.vertex_groups[g.group].name[len("part:"):]
                out.setdefault(name, []).append(v.index)
    return out


def game(co):
    return (co.x, co.z, -co.y)


def add_expressions(body, c):
    """Each expression moves the eyes, lashes, brows and mouth from the neutral face."""
    body.shape_key_add(name="neutral", from_mix=False)
    parts = part_vertices(body)
    for name in EXPRESSIONS[1:]:
        key = body.shape_key_add(name=name, from_mix=False)
        key.value = 0.0
        for part, indices in parts.items():
            move = face_moves(c, name, part)
            if not move:
                continue
            base = [game(body.data.vertices[i].co) for i in indices]
            lo = [min(p[k] for p in base) for k in range(3)]
            hi = [max(p[k] for p in base) for k in range(3)]
            centre = [(a + b) / 2 for a, b in zip(lo, hi)]
            half = [max((b - a) / 2, 1e-6) for a, b in zip(lo, hi)]
            for i, p in zip(indices, base):
                d = move(p, centre, half)
                key.data[i].co = body.data.vertices[i].co + Vector((d[0], -d[2], d[1]))


def export(meshes, rig, path):
    bpy.ops.object.select_all(action="DESELECT")
    for obj in meshes + [rig]:
        obj.select_set(True)
    bpy.ops.export_scene.gltf(
        filepath=path, export_format="GLB", use_selection=True, export_yup=True,
        export_apply=False, export_texcoords=False, export_normals=True, export_colors=True,
        export_skins=True, export_morph=True, export_morph_normal=False, export_animations=False,
        export_def_bones=True, export_materials="EXPORT")


def main():
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    if not args:
        raise SystemExit("usage: make_models.py -- OUT_DIR [NAME ...]")
    out_dir, names = args[0], args[1:]
    os.makedirs(out_dir, exist_ok=True)
    for c in CHARACTERS:
        if not names or c["name"] in names:
            build(c, out_dir)


if __name__ == "__main__":
    main()
