#!/usr/bin/env bash
# Stages what the page carries: the content the game reads at run time (not the generators'
# inputs), its pictures quantised to 256-colour PNGs (a third of the size; a picture that would
# lose too much stays as it is), and the UI font.
# Usage: stage-content.sh <content folder> <font file> <out folder>
set -euo pipefail
content=$1 font=$2 out=$3
rm -rf "$out"
mkdir -p "$out/sprites" "$out/fonts"
for part in data prefabs scenes sounds; do cp -r "$content/$part" "$out/"; done
cp "$font" "$out/fonts/DejaVuSans-Bold.ttf"
for picture in "$content"/sprites/*.png; do
  name=$(basename "$picture")
  # Exit 98/99: quantising would not shrink it or would fall below the quality floor.
  pngquant --quality=70-95 --speed 6 --strip --output "$out/sprites/$name" -- "$picture" || cp "$picture" "$out/sprites/$name"
done
