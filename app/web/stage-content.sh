#!/usr/bin/env bash
# Stages what the page carries: the content the game reads at run time (not the generators'
# inputs), its models compressed (EXT_meshopt_compression over the same quantised vertices: the
# look is unchanged, and half the size once gzipped), its pictures quantised to 256-colour PNGs
# and deflated again by zopflipng (a third of the size; a picture that would lose too much stays
# as it is), and the UI font cut down to Latin, punctuation, currency and arrows, and whatever
# other character the content's texts hold (a seventh of the size; any other character is drawn as
# the font's question mark, as a missing glyph is on the desktop).
# Usage: stage-content.sh <content folder> <font file> <out folder>
set -euo pipefail
content=$1 font=$2 out=$3
rm -rf "$out"
mkdir -p "$out/sprites" "$out/fonts"
for part in data models prefabs scenes sounds; do cp -r "$content/$part" "$out/"; done
command -v gltfpack >/dev/null || { echo "stage-content: gltfpack is needed to compress the models (bash tools/bootstrap.sh web installs it)" >&2; exit 1; }
while IFS= read -r -d '' model; do
  # Names, materials and extras are what the game reads the model by.
  gltfpack -i "$model" -o "$model.packed.glb" -kn -km -ke -cc >/dev/null ||
    { echo "stage-content: gltfpack could not compress $model" >&2; exit 1; }
  mv "$model.packed.glb" "$model"
done < <(find "$out/models" -name '*.glb' -print0)
# The characters past those ranges that the content's JSON holds, as U+XXXX.
symbols=$(python3 - "$content" <<'PY'
import json, pathlib, sys
found = set()
def walk(value):
    if isinstance(value, str): found.update(c for c in value if ord(c) > 0x17F)
    elif isinstance(value, list): [walk(v) for v in value]
    elif isinstance(value, dict): [walk(v) for v in list(value.keys()) + list(value.values())]
for path in pathlib.Path(sys.argv[1]).rglob("*.json"):
    walk(json.loads(path.read_text(encoding="utf-8")))
print(",".join(f"U+{ord(c):04X}" for c in sorted(found)))
PY
)
pyftsubset "$font" --output-file="$out/fonts/DejaVuSans-Bold.ttf" --no-hinting --drop-tables+=FFTM \
  --unicodes="U+0020-007E,U+00A0-017F,U+2000-206F,U+20A0-20CF,U+2190-21FF${symbols:+,$symbols}"
command -v zopflipng >/dev/null || { echo "stage-content: zopflipng is needed to pack the pictures (bash tools/bootstrap.sh web installs it)" >&2; exit 1; }
# Three pictures at a time: zopflipng takes about a second each.
find "$content/sprites" -maxdepth 1 -name '*.png' -print0 | xargs -0 -P 3 -I{} bash -c '
  picture=$1 staged=$2/sprites/$(basename "$1")
  # Exit 98/99: quantising would not shrink it or would fall below the quality floor.
  pngquant --quality=60-85 --speed 1 --strip --output "$staged" -- "$picture" || cp "$picture" "$staged"
  zopflipng -y "$staged" "$staged" >/dev/null' _ {} "$out"
