# Renders a model at phone size, whole and as a row of its expressions, with Cycles on the CPU.
#   blender -b --factory-startup --python tools/models/preview.py -- MODEL.glb OUT_PREFIX
import math
import sys

import bpy
import numpy
from mathutils import Matrix, Vector

# The importer of this blender still spells numpy's bool the old way.
numpy.bool = bool


def setup(glb):
    bpy.ops.wm.read_factory_settings(use_empty=True)
    bpy.ops.import_scene.gltf(filepath=glb)
    meshes = [o for o in bpy.context.scene.objects if o.type == "MESH"]
    scene = bpy.context.scene
    scene.render.engine = "CYCLES"
    scene.cycles.device = "CPU"
    scene.cycles.samples = 48
    scene.cycles.use_denoising = False
    scene.render.film_transparent = False
    world = bpy.data.worlds.new("World")
    scene.world = world
    world.use_nodes = True
    world.node_tree.nodes["Background"].inputs["Color"].default_value = (0.95, 0.8, 0.88, 1)
    world.node_tree.nodes["Background"].inputs["Strength"].default_value = 0.9
    for name, rot, energy in (("Key", (50, 0, 30), 3.5), ("Fill", (60, 0, -50), 1.2), ("Rim", (110, 0, 180), 2.0)):
        light = bpy.data.objects.new(name, bpy.data.lights.new(name, "SUN"))
        light.data.energy = energy
        light.rotation_euler = [math.radians(a) for a in rot]
        scene.collection.objects.link(light)
    return scene, meshes


def camera(scene, target, distance, lens):
    cam = bpy.data.objects.new("Camera", bpy.data.cameras.new("Camera"))
    cam.data.lens = lens
    scene.collection.objects.link(cam)
    # The character faces -y in Blender once imported.
    cam.location = target + Vector((0, -distance, 0))
    cam.rotation_euler = (math.radians(90), 0, 0)
    scene.camera = cam
    return cam


def render(scene, path, width, height):
    scene.render.resolution_x, scene.render.resolution_y = width, height
    scene.render.filepath = path
    bpy.ops.render.render(write_still=True)


def pose(turns):
    """Turns bones about armature-space axes at their heads: (bone, axis, degrees), parents first."""
    rig = next(o for o in bpy.context.scene.objects if o.type == "ARMATURE")
    for name, axis, degrees in turns:
        bone = rig.pose.bones[name]
        head = bone.head.copy()
        turn = Matrix.Translation(head) @ Matrix.Rotation(math.radians(degrees), 4, axis) @ Matrix.Translation(-head)
        bone.matrix = turn @ bone.matrix
        bpy.context.view_layer.update()


def main():
    glb, out = sys.argv[sys.argv.index("--") + 1:][:2]
    scene, meshes = setup(glb)
    height = max(v.co.z for m in meshes for v in m.data.vertices)
    cam = camera(scene, Vector((0, 0, height * 0.5)), 3.1, 50)
    render(scene, out + "-body.png", 270, 480)
    head = height - 0.17
    cam.location = Vector((0, -0.75, head))
    cam.data.lens = 60
    face = next((m for m in meshes if m.data.shape_keys), None)
    keys = face.data.shape_keys.key_blocks if face else []
    for name in ["neutral"] + [k.name for k in keys[1:]]:
        for k in keys[1:]:
            k.value = 1.0 if k.name == name else 0.0
        render(scene, f"{out}-face-{name}.png", 160, 160)
    for k in keys[1:]:
        k.value = 0.0
    # A pose the game plays at its extremes: arms up and out, a knee and an elbow bent.
    pose([("UpperArmR", "Y", -110), ("UpperArmL", "Y", 60), ("LowerArmL", "X", 100), ("UpperLegR", "X", 70),
          ("LowerLegR", "X", -100)])
    cam.location = Vector((0, -3.1, height * 0.5))
    cam.data.lens = 50
    render(scene, out + "-pose.png", 270, 480)


main()
