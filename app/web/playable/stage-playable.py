#!/usr/bin/env python3
"""Cuts the page's staged content down to what one level plays with, for the playable ad.

The stage keeps that level alone, the catalogue the pieces its boards can offer (its kinds, tops
of its top's family, and the plain defaults), the pictures folder only the pictures some file
still names, the garments only those of the pieces kept, and the character models simplified
(from the checkout's own models: the page's are already compressed, and so are these once cut).

Usage: stage-playable.py <staged content> <models folder> <level name, e.g. level01> <out folder>
"""
import json
import shutil
import subprocess
import sys
from pathlib import Path

# Keys whose string values name pictures; the scene's "name" keys name objects (clothing objects
# are called after their pictures), so they keep nothing.
PICTURE_KEYS = {"sprite", "Sprite", "avatar", "themeImg", "clothSpriteList", "suitSpriteList", "dressUpArray"}


DECOYS_PER_KIND = 3


def fail(message):
    sys.exit(f"stage-playable: {message}")


def read_json(path):
    try:
        return json.loads(path.read_text(encoding="utf-8"))
    except (OSError, ValueError) as e:
        fail(f"{path}: cannot be read as JSON ({e})")


def write_json(path, value):
    path.write_text(json.dumps(value, indent=1, ensure_ascii=False), encoding="utf-8")


def kind_of(name):
    parts = name.split("_")
    return parts[1] if len(parts) > 2 else None


def trim_catalogue(catalogue, level):
    suits = set(catalogue.get("suitSpriteList", []))
    kinds = {kind_of(name) for name in level["dressUpArray"]}
    top_is_suit = [name in suits for name in level["dressUpArray"] if kind_of(name) == "top"]

    def offered(name):
        if name.startswith("default_"):
            return True
        if kind_of(name) not in kinds:
            return False
        return kind_of(name) != "top" or (name in suits) in top_is_suit

    # The level check wants three pieces of a kind beside each gate's own: that is all the level
    # can show, and every piece carried is a garment model in the page.
    wanted = set(level["dressUpArray"])
    kept, per_kind = [], {}
    for name in catalogue["clothSpriteList"]:
        if name in wanted or name.startswith("default_"):
            kept.append(name)
    for name in catalogue["clothSpriteList"]:
        if name in kept or not offered(name):
            continue
        key = (kind_of(name), name in suits)
        if per_kind.get(key, 0) < DECOYS_PER_KIND:
            per_kind[key] = per_kind.get(key, 0) + 1
            kept.append(name)
    catalogue["clothSpriteList"] = [name for name in catalogue["clothSpriteList"] if name in kept]
    catalogue["suitSpriteList"] = [name for name in catalogue.get("suitSpriteList", []) if name in catalogue["clothSpriteList"]]


def keep_one_level(scene, level_name):
    found = []

    def walk(node):
        if isinstance(node, dict):
            if isinstance(node.get("levels"), list):
                if level_name not in node["levels"]:
                    fail(f"the scene's levels do not include {level_name}")
                node["levels"] = [level_name]
                found.append(node)
            for value in node.values():
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)

    walk(scene)
    if len(found) != 1:
        fail(f"the scene should hold one list of levels, and holds {len(found)}")


def named_pictures(root):
    names = set()

    def walk(node, key=None):
        if isinstance(node, dict):
            for k, value in node.items():
                walk(value, k)
        elif isinstance(node, list):
            for value in node:
                walk(value, key)
        elif isinstance(node, str) and key in PICTURE_KEYS:
            names.add(node)

    for path in root.rglob("*.json"):
        walk(read_json(path))
    return names


def simplify_models(models, originals):
    """Whole models (bodies and garments) would take the file past its 2 MB: the playable carries
    them with a quarter of their triangles, bones and expressions kept, as small on a phone as the
    ad shows them, and compressed as the page's are."""
    gltfpack = shutil.which("gltfpack")
    if not gltfpack:
        fail("gltfpack is needed to fit the models in the playable (bash tools/bootstrap.sh web installs it)")
    # Garments keep a little less than the bodies: they are many, and each is a simple shell.
    shares = [(model, "0.25") for model in sorted(models.glob("*.glb"))]
    shares += [(model, "0.2") for model in sorted(models.glob("clothes/*.glb"))]
    for model, share in shares:
        original = originals / model.relative_to(models)
        if not original.is_file():
            fail(f"{original}: the page carries {model.name}, but the checkout has no such model")
        simplified = model.with_suffix(".simplified.glb")
        done = subprocess.run([gltfpack, "-i", str(original), "-o", str(simplified), "-si", share, "-kn", "-km", "-ke", "-cc"],
                              capture_output=True, text=True)
        if done.returncode != 0 or not simplified.is_file():
            fail(f"{model.name}: gltfpack could not simplify it ({done.stderr.strip()})")
        simplified.replace(model)


def keep_worn_garments(models, catalogue):
    """Only the garments of the pieces its catalogue kept, and their icon records; the start
    checks exactly those it lists."""
    kept = {p for p in catalogue.get("clothSpriteList", []) if isinstance(p, str)}
    kept |= {o.get("name") for o in catalogue.get("manClothsList", []) if isinstance(o, dict)}
    clothes = models / "clothes"
    for garment in clothes.glob("*.glb"):
        if garment.stem not in kept:
            garment.unlink()
    icons_file = clothes / "icons.json"
    if icons_file.is_file():
        icons = read_json(icons_file)
        if isinstance(icons.get("icons"), dict):
            icons["icons"] = {k: v for k, v in icons["icons"].items() if k in kept}
            write_json(icons_file, icons)


def main():
    if len(sys.argv) != 5:
        fail("usage: stage-playable.py <staged content> <models folder> <level name> <out folder>")
    source, originals, level_name, out = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3], Path(sys.argv[4])
    level_file = source / "data" / "Level" / f"{level_name}.json"
    if not level_name.replace("_", "").isalnum() or not level_file.is_file():
        fail(f"no level named '{level_name}' in {source / 'data' / 'Level'}")

    if out.exists():
        shutil.rmtree(out)
    shutil.copytree(source, out)
    for other in (out / "data" / "Level").glob("*.json"):
        if other.name != level_file.name:
            other.unlink()

    level = read_json(level_file)
    catalogue_file = out / "data" / "ResLib" / "ResLib.json"
    catalogue = read_json(catalogue_file)
    trim_catalogue(catalogue, level)
    write_json(catalogue_file, catalogue)

    scene_file = out / "scenes" / "Main.json"
    scene = read_json(scene_file)
    keep_one_level(scene, level_name)
    write_json(scene_file, scene)

    keep_worn_garments(out / "models", catalogue)
    simplify_models(out / "models", originals)

    wanted = named_pictures(out)
    for picture in (out / "sprites").glob("*.png"):
        if picture.stem not in wanted:
            picture.unlink()


if __name__ == "__main__":
    main()
