#!/usr/bin/env bash
# Stages what the page carries: the content the game reads at run time (not the generators'
# inputs), its pictures quantised to 256-colour PNGs (a third of the size; a picture that would
# lose too much stays as it is), and the UI font cut down to the scripts and symbols a game text
# may use (Latin, punctuation, currency, arrows, shapes, symbols: a quarter of the size; any
# other character is drawn as the font's question mark, as a missing glyph is on the desktop).
# Usage: stage-content.sh <content folder> <font file> <out folder>
set -euo pipefail
content=$1 font=$2 out=$3
rm -rf "$out"
mkdir -p "$out/sprites" "$out/fonts"
for part in data models prefabs scenes sounds; do cp -r "$content/$part" "$out/"; done
pyftsubset "$font" --output-file="$out/fonts/DejaVuSans-Bold.ttf" --no-hinting --drop-tables+=FFTM \
  --unicodes="U+0020-007E,U+00A0-017F,U+2000-206F,U+20A0-20CF,U+2100-215F,U+2190-21FF,U+2200-22FF,U+25A0-25FF,U+2600-27BF"
for picture in "$content"/sprites/*.png; do
  name=$(basename "$picture")
  # Exit 98/99: quantising would not shrink it or would fall below the quality floor.
  pngquant --quality=70-95 --speed 6 --strip --output "$out/sprites/$name" -- "$picture" || cp "$picture" "$out/sprites/$name"
done
