#!/bin/bash
# Instructions per game second of one seeded headless match, frames only (the boot is left out):
#   bash tools/frame-cost.sh [BINARY] [MODE] [SEED]
# MODE is the bot's --autoplay mode: `none` loses, `correct` wins. Counted by callgrind, so a
# loaded machine does not move the figure. Prints `<mode> <game seconds> <instructions> <per game s>`.
set -euo pipefail
binary=${1:-build/release/runway-duel}
mode=${2:-none}
seed=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$work/out" --collect-atstart=no \
  --toggle-collect='GameSession::RunHeadless()' \
  "$binary" --headless --autoplay "$mode" --matches 1 --seed "$seed" \
  --save "$work/save.db" --state "$work/state.json" > "$work/log" 2>&1
seconds=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["gameSeconds"])' "$work/state.json")
instructions=$(sed -n 's/^summary: //p' "$work/out")
python3 -c 'import sys; m,s,i=sys.argv[1],float(sys.argv[2]),int(sys.argv[3]); print(m, round(s,3), i, round(i/s))' \
  "$mode" "$seconds" "$instructions"
