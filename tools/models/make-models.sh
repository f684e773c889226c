#!/usr/bin/env bash
# Regenerates content/models/ (needs blender and gltfpack; the game and its tests need neither):
#   bash tools/models/make-models.sh [NAME ...]
# gltfpack quantises the meshes (KHR_mesh_quantization) and keeps the bone, material and
# expression names; it compresses nothing, so the game's glTF reader loads the files as they are.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/../../content/models"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
blender -b --factory-startup --python "$here/make_models.py" -- "$work" "$@" >"$work/blender.log" 2>&1 ||
  { cat "$work/blender.log"; exit 1; }
mkdir -p "$out"
for glb in "$work"/*.glb; do
  gltfpack -kn -km -ke -i "$glb" -o "$out/$(basename "$glb")"
done
