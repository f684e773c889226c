# Records, per catalogue icon, the hash of the garment model it shows, so check-content refuses
# an icon once its model changes:   python3 tools/models/record_icons.py
# The icon renderer writes this file as it draws each icon from its model; until it does, the
# drawn icons are recorded against the models they were matched with.
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")


def fnv1a64(data):
    h = 0xCBF29CE484222325
    for byte in data:
        h = ((h ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return f"fnv1a64:{h:016x}"


def main():
    lib = json.load(open(os.path.join(ROOT, "data/ResLib/ResLib.json")))
    pieces = [(p, f"sprites/{p}.png") for p in lib["clothSpriteList"] if "_hair_" not in p]
    pieces += [(o["name"], f"sprites/{o['Sprite']}.png") for o in lib["manClothsList"]]
    icons = {}
    for piece, picture in pieces:
        with open(os.path.join(ROOT, "models/clothes", piece + ".glb"), "rb") as f:
            icons[piece] = {"picture": picture, "model": fnv1a64(f.read())}
    with open(os.path.join(ROOT, "models/clothes/icons.json"), "w") as f:
        json.dump({"icons": icons}, f, indent=1, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
