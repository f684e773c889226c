#!/usr/bin/env bash
# Regenerates content/models/clothes/ (needs blender and gltfpack; the game and its tests need
# neither):   bash tools/models/make-clothes.sh [PIECE ...]
# Packed as the characters are (tools/models/make-models.sh): quantised, names, materials and
# extras kept.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/../../content/models/clothes"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
blender -b --factory-startup --python "$here/make_clothes.py" -- "$work" "$@" >"$work/blender.log" 2>&1 ||
  { cat "$work/blender.log"; exit 1; }
mkdir -p "$out"
for glb in "$work"/*.glb; do
  gltfpack -kn -km -ke -i "$glb" -o "$out/$(basename "$glb")" >/dev/null
done
