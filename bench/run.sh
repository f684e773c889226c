#!/usr/bin/env bash
# The whole benchmark in one command: builds the release game and the bare program (and the
# single-file page when emscripten is here), then prints every figure beside its budget.
# Usage: bench/run.sh [--quick] [--out FILE]   (flags go to bench/budgets.py)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${RUNWAY_JOBS:-4}
cmake --preset release >/dev/null
nice -n 5 cmake --build --preset release -j "$jobs" --target runway-duel runway-baked runway-bare-gles >/dev/null
page=build/web/runway-duel.html
if command -v emcc >/dev/null; then
  cmake --preset web >/dev/null
  nice -n 5 cmake --build --preset web -j "$jobs" --target runway-single >/dev/null
fi
exec python3 bench/budgets.py --build build/release --content content --page "$page" "$@"
