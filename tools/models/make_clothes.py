# Writes the catalogue's pieces and his outfits as skinned glTF binaries, one file per piece:
#   blender -b --factory-startup --python tools/models/make_clothes.py -- OUT_DIR [PIECE ...]
# Each garment is cut from the body it is worn on, or hangs or rides on it, and takes its weights
# from that body, so it moves as the skin under it does. Each material's extras
# name its pattern and the body regions its mesh hides, a hat over the crown where the hair under
# it ends (see engine/model/SkinnedModel.h).
import json
import math
import os
import sys

import bmesh
import bpy
from mathutils import Euler, Vector
from mathutils.bvhtree import BVHTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_models as mm  # noqa: E402
from characters import CHARACTERS, SKIRT_BONES, SKIRT_SWING  # noqa: E402
from clothes import HAT_RIMS, Body, boy_outfit, girl_hat, girl_pants, girl_shoes, girl_top, handheld  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
B, game = mm.B, mm.game
PATTERNS = {"plain": "cloth", "stripes": "cloth_stripes", "dots": "cloth_dots", "floral": "cloth_floral",
            "sparkle": "cloth_sparkle", "check": "cloth_check"}
# The game materials that keep their own colour.
OWN_COLOURS = {"gold": (1.0, 0.92, 0.7), "mirror": (0.9, 0.9, 0.95), "glow_cyan": (0.3, 0.95, 1.0), "glow_red": (1.0, 0.2, 0.25),
               "glow_pink": (1.0, 0.5, 0.8), "glow_purple": (0.7, 0.4, 1.0)}
TRIANGLE_BUDGET = 900  # per layer, before the packer: with the bodies the models stay under 3 MB
JOINT_EASE = 0.02       # extra room over skin weighted half and half to two bones
COVERED_WITHIN = 0.08   # a body vertex is under a garment when its normal meets it this close


# ---- layers -------------------------------------------------------------------------------------

def body_faces(body):
    """Each face of the body as a cut sees it: the bone that moves it most, and its centre."""
    groups = {g.index: g.name for g in body.vertex_groups}
    return [(mm.dominant(body, poly, groups), game(poly.center)) for poly in body.data.polygons]


def wrap_layer(body, faces, select, offset):
    """The body's faces that `select` keeps, pushed out along the body's normals."""
    obj = body.copy()
    obj.data = body.data.copy()
    bpy.context.collection.objects.link(obj)
    obj.modifiers.clear()
    keep = [select(bone, p) for bone, p in faces]
    # Looser where the skin blends between two bones: a bent elbow or knee folds the skin in
    # further than the cloth over it.
    blend = [1.0 - max((g.weight for g in v.groups), default=1.0) for v in obj.data.vertices]
    joints = obj.vertex_groups.new(name="joints")
    for i, b in enumerate(blend):
        joints.add([i], min(1.0, b * 2.0), "REPLACE")
    bm = bmesh.new()
    bm.from_mesh(obj.data)
    bm.verts.ensure_lookup_table()
    for v in bm.verts:
        push = offset(game(v.co)) if callable(offset) else offset
        v.co = v.co + v.normal * (push + JOINT_EASE * blend[v.index])
    bm.faces.ensure_lookup_table()
    bmesh.ops.delete(bm, geom=[f for f, k in zip(bm.faces, keep) if not k], context="FACES")
    bm.to_mesh(obj.data)
    bm.free()
    return obj


def skirt_layer(body, top, length, hem, ease):
    """Rings from the waist down, each around everything of the body at its height (never the
    arms), flaring to the hem, so the skirt stays one tube over both legs."""
    groups = {g.index: g.name for g in body.vertex_groups}
    trunk_and_legs = []
    for v in body.data.vertices:
        named = [(g.weight, groups[g.group]) for g in v.groups]
        if named and not max(named)[1].startswith(("UpperArm", "LowerArm", "Hand")):
            trunk_and_legs.append(game(v.co))
    rings, segments = 10, 40
    bm = bmesh.new()
    grid = []
    for r in range(rings + 1):
        t = r / rings
        y = top - length * t
        band = [p for p in trunk_and_legs if abs(p[1] - y) < 0.025]
        row = []
        for s in range(segments):
            angle = 2 * math.pi * s / segments
            d = (math.sin(angle), math.cos(angle))
            reach = max((p[0] * d[0] + p[2] * d[1] for p in band), default=0.0)
            # The hem is an ellipse, shallower front to back than across.
            flare = hem * t / math.hypot(d[0], d[1] / 0.85)
            radius = max(reach + 0.008 + ease * t, flare)
            row.append(bm.verts.new(B((d[0] * radius, y, d[1] * radius))))
        grid.append(row)
    for r in range(rings):
        for s in range(segments):
            n = (s + 1) % segments
            bm.faces.new((grid[r][s], grid[r][n], grid[r + 1][n], grid[r + 1][s]))
    mesh = bpy.data.meshes.new("skirt")
    bm.normal_update()
    bm.to_mesh(mesh)
    bm.free()
    obj = bpy.data.objects.new("skirt", mesh)
    bpy.context.collection.objects.link(obj)
    for poly in mesh.polygons:
        poly.use_smooth = True
    if mesh.polygons[0].normal.dot(mesh.polygons[0].center - Vector((0, 0, mesh.polygons[0].center.z))) < 0:
        mesh.flip_normals()
    # Down the skirt the legs pull more, each side toward its own leg and the middle evenly, and
    # the hem swings on the spring bone of its side.
    hips = obj.vertex_groups.new(name="Hips")
    left, right = obj.vertex_groups.new(name="UpperLegL"), obj.vertex_groups.new(name="UpperLegR")
    swings = [(obj.vertex_groups.new(name=name), way) for name, way in SKIRT_BONES]
    for v in mesh.vertices:
        p = game(v.co)
        t = min(max((top - p[1]) / length, 0.0), 1.0)
        pull, swing = 0.5 * t, SKIRT_SWING * t * t
        side = min(max(p[0] / max(hem, 0.12), -1.0), 1.0)
        hips.add([v.index], max(0.0, 1.0 - pull - swing), "REPLACE")
        left.add([v.index], pull * (1 - side) / 2, "REPLACE")
        right.add([v.index], pull * (1 + side) / 2, "REPLACE")
        across = math.hypot(p[0], p[2]) or 1.0
        for group, (wx, wz) in swings:
            share = max(0.0, (p[0] * wx + p[2] * wz) / across) ** 2
            if share * swing > 1e-4:
                group.add([v.index], swing * share, "REPLACE")
    return obj


def solid_layer(bone, shape, centre, size, turn):
    """A rigid part: `size` is its radii along the game's axes before the turn (a box's whole
    sides, a ring's radii across and front to back with its tube between)."""
    bm = bmesh.new()
    if shape in ("ellipsoid", "dome", "bowl"):
        bmesh.ops.create_uvsphere(bm, u_segments=20, v_segments=10, radius=1.0)
        if shape != "ellipsoid":
            keep_top = shape == "dome"
            gone = [v for v in bm.verts if (v.co.z < -1e-4) == keep_top and abs(v.co.z) > 1e-4]
            bmesh.ops.delete(bm, geom=gone, context="VERTS")
    elif shape in ("cylinder", "cone", "band"):
        bmesh.ops.create_cone(bm, cap_ends=shape != "band", segments=24, radius1=1.0, radius2=0.0 if shape == "cone" else 1.0, depth=2.0)
    elif shape == "box":
        bmesh.ops.create_cube(bm, size=1.0)
    elif shape == "ring":
        ring(bm, size)
        size = (1.0, 1.0, 1.0)
    else:
        raise SystemExit(f"no shape {shape}")
    rotation = Euler([math.radians(a) for a in turn], "ZXY").to_matrix()
    for v in bm.verts:
        # bmesh's shapes stand along Blender's z, which is the game's y.
        g = Vector((v.co.x * size[0], v.co.z * size[1], -v.co.y * size[2]))
        v.co = B(rotation @ g + Vector(centre))
    for f in bm.faces:
        f.smooth = shape not in ("box",)
    mesh = bpy.data.meshes.new(shape)
    bm.normal_update()
    bm.to_mesh(mesh)
    bm.free()
    obj = bpy.data.objects.new(shape, mesh)
    bpy.context.collection.objects.link(obj)
    obj.vertex_groups.new(name=bone).add(range(len(mesh.vertices)), 1.0, "REPLACE")
    return obj


def ring(bm, size, segments=24, sides=8):
    """A torus lying in the game's xz plane, radii size[0] and size[2], its tube size[1] thick,
    built as Blender's shapes stand (game y along Blender's z) and at unit scale."""
    rx, tube, rz = size
    grid = []
    for i in range(segments):
        a = 2 * math.pi * i / segments
        grid.append([bm.verts.new(((rx + tube * math.cos(b)) * math.sin(a), -(rz + tube * math.cos(b)) * math.cos(a), tube * math.sin(b)))
                     for b in (2 * math.pi * j / sides for j in range(sides))])
    for i in range(segments):
        for j in range(sides):
            n, m = (i + 1) % segments, (j + 1) % sides
            bm.faces.new((grid[i][j], grid[i][m], grid[n][m], grid[n][j]))


# ---- a whole garment ------------------------------------------------------------------------------

def make_garment(name, layers, body, faces, body_info, colours, mats):
    parts = []
    for layer in layers:
        kind, mat = layer[0], layer[3] if layer[0] == "wrap" else (layer[3] if layer[0] == "skirt" else layer[5])
        if kind == "wrap":
            obj = wrap_layer(body, faces, layer[1], layer[2])
            wrapped = True
        elif kind == "skirt":
            obj = skirt_layer(body, body_info.waist - 0.01, layer[1], layer[2], layer[4])
            wrapped = False
        else:
            obj = solid_layer(*layer[1:5], layer[6])
            wrapped = False
        if not obj.data.polygons:
            raise SystemExit(f"{name}: a layer of {mat} has no face")
        obj.data.materials.clear()
        obj.data.materials.append(garment_material(mats, name, mat, colours))
        if wrapped:
            thin(obj, TRIANGLE_BUDGET)
            keep_body_weights(obj, name)
        parts.append(obj)
    bpy.ops.object.select_all(action="DESELECT")
    for obj in parts:
        obj.select_set(True)
    bpy.context.view_layer.objects.active = parts[0]
    if len(parts) > 1:
        bpy.ops.object.join()
    garment = parts[0]
    garment.name = garment.data.name = name
    mm.limit_weights(garment)
    return garment


def garment_material(mats, part, mat, colours):
    """One material per role in a part, named for both; its extra "pattern" names the game
    material that patterns it (cloth is plain)."""
    if mat not in mats:
        rgb = colours.get(mat) or OWN_COLOURS.get(mat) or colours["main"]
        m = mm.material(f"{part}_{mat}", mm.srgb_to_linear(rgb), 0.7)
        own = colours.get("patterns", {}).get(mat) or (mat if mat in OWN_COLOURS else "cloth")
        m["pattern"] = colours["pattern"] if mat == "main" else own
        mats[mat] = m
    return mats[mat]


def thin(obj, budget):
    triangles = sum(len(p.vertices) - 2 for p in obj.data.polygons)
    if triangles <= budget:
        return
    dec = obj.modifiers.new("Thin", "DECIMATE")
    dec.ratio = budget / triangles
    # The joints keep their density, so the cloth bends there as the skin does.
    if obj.vertex_groups.get("joints"):
        dec.vertex_group = "joints"
        dec.invert_vertex_group = True
        dec.vertex_group_factor = 10.0
    mm.apply_modifiers(obj)


def keep_body_weights(obj, name):
    """A wrap is the body's own skin, so it keeps the weights each of its vertices had on the
    body, blended where the thinning merged them. Taken from the nearest body surface instead,
    cloth at the hip would follow the hand hanging beside it."""
    obj.vertex_groups.remove(obj.vertex_groups["joints"])
    for v in obj.data.vertices:
        if sum(g.weight for g in v.groups) < 1e-3:
            raise SystemExit(f"{name}: a vertex of a wrap lost its weights in the thinning")


# ---- what each garment hides ---------------------------------------------------------------------------

def regions(body, at):
    """Each body vertex's region: the bone that moves it most, split at its middle when the bone
    has one child (the upper arm's near and far halves), as the game's reader splits them."""
    children = {b: [c for c, p in mm.PARENTS.items() if p == b] for b in mm.BONES}
    groups = {g.index: g.name for g in body.vertex_groups}
    out = []
    for v in body.data.vertices:
        named = [(g.weight, groups[g.group]) for g in v.groups]
        bone = max(named)[1] if named else "Hips"
        if len(children[bone]) == 1:
            a, b = Vector(at[bone]), Vector(at[children[bone][0]])
            t = (Vector(game(v.co)) - a).dot(b - a) / (b - a).length_squared
            bone += ".near" if t < 0.5 else ".far"
        out.append(bone)
    return out


# Skin at a shoulder, elbow, knee or ankle folds onto itself when the joint bends far (the
# hug's arms round his neck, his kneel on tiptoe), and cloth cannot follow into the fold: those
# regions stay drawn (the chest's reach the shoulders).
HINGES = {"Chest", "UpperArmL.far", "UpperArmR.far", "LowerArmL.near", "LowerArmR.near",
          "UpperLegL.far", "UpperLegR.far", "LowerLegL.near", "LowerLegR.near", "FootL", "FootR"}


def covered_regions(body, body_regions, garment):
    """The regions every vertex of which lies under the garment, along its normal, but for the
    hinges."""
    depsgraph = bpy.context.evaluated_depsgraph_get()
    tree = BVHTree.FromObject(garment, depsgraph)
    under = {}
    for v, region in zip(body.data.vertices, body_regions):
        hit = tree.ray_cast(v.co + v.normal * 1e-4, v.normal, COVERED_WITHIN)
        under[region] = under.get(region, True) and hit[0] is not None
    return sorted(r for r, all_under in under.items() if all_under and r not in HINGES)


# ---- the catalogue -----------------------------------------------------------------------------------

def catalogue():
    lib = json.load(open(os.path.join(ROOT, "content/data/ResLib/ResLib.json")))
    looks = json.load(open(os.path.join(ROOT, "content/wardrobe/looks.json")))
    return lib, looks


def kind_of(piece):
    return {"default_top": "top", "default_pants": "pants"}.get(piece) or piece.split("_")[1]


def girl_layers(piece, look, b, head, wrist):
    style, c, a = look["style"], look["color"], look["accent"]
    kind = kind_of(piece)
    if kind == "top":
        return girl_top(style, b, c, a)
    if kind == "pants":
        return girl_pants(style, look["pattern"], b, c, a)
    if kind == "shoes":
        return girl_shoes(style, b, c, a)
    if kind == "hat":
        return girl_hat(style, b, c, a, head)
    if kind == "handheld":
        return handheld(style, c, a, wrist)
    return None  # hair is the character's own


def export(meshes, rig, path):
    bpy.ops.object.select_all(action="DESELECT")
    for obj in meshes + [rig]:
        obj.select_set(True)
    bpy.ops.export_scene.gltf(
        filepath=path, export_format="GLB", use_selection=True, export_yup=True, export_apply=False,
        export_texcoords=False, export_normals=True, export_colors=False, export_skins=True, export_morph=False,
        export_animations=False, export_def_bones=True, export_materials="EXPORT", export_extras=True)


def skirt_bones(b):
    """The bones a skirt's hem swings on, at the middle of the waist where the skirt hangs from."""
    return [(name, "Hips", (0, b.waist - 0.01, 0)) for name, _ in SKIRT_BONES]


def dress(character, pieces, out_dir, wanted):
    mm.reset_scene()
    body, weigher, at = mm.weighted_body(character)
    mm.limit_weights(body)
    b = Body(at)
    body_regions = regions(body, at)
    faces = body_faces(body)
    for piece, outfit in pieces:
        if wanted and piece not in wanted:
            continue
        meshes, all_mats = [], []
        parts = outfit(b)
        skirted = any(layer[0] == "skirt" for _, layers, _ in parts for layer in layers)
        rig = mm.make_armature("Rig", at, along_limbs=False, extra=skirt_bones(b) if skirted else ())
        for part, layers, colours in parts:
            mats = {}
            garment = make_garment(part, layers, body, faces, b, colours, mats)
            # On the materials: the packer keeps their extras but not a skinned mesh's node.
            covers = " ".join(covered_regions(body, body_regions, garment))
            for m in mats.values():
                m["covers"] = covers
                if "hidesHairAbove" in colours:
                    m["hidesHairAbove"] = colours["hidesHairAbove"]
            all_mats += mats.values()
            garment.parent = rig
            garment.modifiers.new("Armature", "ARMATURE").object = rig
            meshes.append(garment)
        export(meshes, rig, os.path.join(out_dir, piece + ".glb"))
        for obj in meshes + [rig]:
            bpy.data.objects.remove(obj)
        for m in all_mats:
            bpy.data.materials.remove(m)


def main():
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    if not args:
        raise SystemExit("usage: make_clothes.py -- OUT_DIR [PIECE ...]")
    out_dir, wanted = args[0], set(args[1:])
    os.makedirs(out_dir, exist_ok=True)
    lib, looks = catalogue()
    girl = next(c for c in CHARACTERS if c["name"] == "Player")
    boy = next(c for c in CHARACTERS if c["name"] == "Boyfriend")
    head, girl_pieces = girl["head"]["centre"], []
    wrist = mm.bone_positions(girl["skeleton"])["HandR"]
    for piece in lib["clothSpriteList"]:
        look = looks[piece]
        colours = {"main": look["color"], "accent": look["accent"], "pattern": PATTERNS[look["pattern"]]}
        if kind_of(piece) == "hat" and look["style"] in HAT_RIMS:
            colours["hidesHairAbove"] = head[1] + HAT_RIMS[look["style"]]

        def outfit(b, piece=piece, look=look, colours=colours):
            layers = girl_layers(piece, look, b, head, wrist)
            return [(piece, layers, colours)] if layers else []
        if kind_of(piece) != "hair":
            girl_pieces.append((piece, outfit))
    boy_pieces = []
    for entry in lib["manClothsList"]:
        piece, look = entry["name"], looks[entry["name"]]

        def outfit(b, piece=piece, look=look):
            parts, colours = boy_outfit(look["style"], b, look["color"], look["accent"])
            colours.update(main=look["color"], accent=look["accent"], pattern=PATTERNS[look["pattern"]])
            return [(f"{piece}_{name}", layers, colours) for name, layers in parts]
        boy_pieces.append((piece, outfit))
    dress(girl, girl_pieces, out_dir, wanted)
    dress(boy, boy_pieces, out_dir, wanted)


if __name__ == "__main__":
    main()
