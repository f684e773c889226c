#!/usr/bin/env bash
# Renders each committed model at phone size into docs/models/: the whole figure at rest and in
# an extreme pose, and its face in every expression side by side (needs blender, imagemagick and
# pngquant, which brings the noisy renders down to a third):
#   bash tools/models/make-previews.sh
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../.."
out="$root/docs/models"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
for glb in "$root"/content/models/*.glb; do
  name=$(basename "$glb" .glb)
  blender -b --factory-startup --python "$here/preview.py" -- "$glb" "$work/$name" >"$work/$name.log" 2>&1 ||
    { cat "$work/$name.log"; exit 1; }
  cp "$work/$name-body.png" "$out/$name-body.png"
  cp "$work/$name-pose.png" "$out/$name-pose.png"
  convert "$work/$name"-face-{neutral,smile,surprise,joy,blink}.png +append "$out/$name-faces.png"
done
pngquant --quality=70-95 --strip --force --ext .png -- "$out"/*.png
