#!/bin/bash
# Retakes the pictures the README shows: the win path at 540x960 from the release game in an
# offscreen window into docs/screens/, and the page and the playable ad in headless chromium on a
# 390x844 phone into docs/. Every run goes side by side; each picture is quantised with pngquant.
#   bash tools/screens.sh [--desktop | --browser] [--no-build] [--keep DIR]
# --keep DIR leaves every frame the runs saved in DIR (by default they go with a temporary folder).
# Builds what it needs first (release; web and playable for the browser), at -j${JOBS:-3}.
set -euo pipefail
cd "$(dirname "$0")/.."

desktop=1 browser=1 build=1 keep=""
while [ $# -gt 0 ]; do
  case "$1" in
    --desktop) browser=0 ;;
    --browser) desktop=0 ;;
    --no-build) build=0 ;;
    --keep) keep=${2:?--keep needs a folder}; shift ;;
    *) echo "usage: tools/screens.sh [--desktop | --browser] [--no-build] [--keep DIR]" >&2; exit 2 ;;
  esac
  shift
done
for tool in pngquant $([ $browser = 1 ] && echo node); do
  command -v "$tool" >/dev/null || { echo "screens: $tool is missing (bash tools/bootstrap.sh web installs it)" >&2; exit 2; }
done

game=$PWD/build/release/runway-duel
jobs=${JOBS:-3}
if [ $build = 1 ]; then
  cmake --preset release >/dev/null
  nice -n 5 cmake --build --preset release -j"$jobs" --target runway-duel
  if [ $browser = 1 ]; then
    for preset in web playable; do
      cmake --preset $preset -DRUNWAY_HOST_GAME="$game" >/dev/null
      # A single file past its size budget is refused; the served page beside it still shows the game.
      nice -n 5 cmake --build --preset $preset -j"$jobs" ||
        { [ $preset = web ] && [ -f build/web/index.html ] && echo "screens: the single file was not made; the served page is pictured" >&2; }
    done
  fi
fi

if [ -n "$keep" ]; then
  mkdir -p "$keep"
  work=$(cd "$keep" && pwd)
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
started=$SECONDS

# A windowed bot run (seed 5, every ad filled) saving its screens into $work/$1; $2 is the exit
# code that means it did what it was asked.
window_run() {
  local name=$1 expected=$2 code=0
  shift 2
  mkdir -p "$work/$name"
  SDL_VIDEODRIVER=offscreen nice -n 5 "$game" --autoplay correct --seed 5 --ads fill \
    --screenshot-dir "$work/$name" --save "$work/$name/save.db" --log "$work/$name/log.txt" "$@" \
    >"$work/$name/out.txt" 2>&1 || code=$?
  [ $code = "$expected" ] || { echo "screens: the $name run ended with $code, see $work/$name/out.txt" >&2; return 1; }
}

# Headless wins first, into the save of run $1: the levels before the one pictured.
won_before() {
  local name=$1 matches=$2
  shift 2
  mkdir -p "$work/$name"
  nice -n 5 "$game" --headless --autoplay correct --matches "$matches" --seed 5 --ads fill --save "$work/$name/save.db" "$@" \
    >"$work/$name/headless.txt" 2>&1 || { echo "screens: the $name run's first levels failed, see $work/$name/headless.txt" >&2; return 1; }
}

# His outfit is offered at every third level: the third won in a window.
unlock_run() { won_before unlock 2 && window_run unlock 0 --matches 1; }
# Once one is his, the fitting room before the next match puts it on; the match is not needed.
fitting_run() { won_before fitting 3 --unlock free && window_run fitting 3 --fitting first --max-seconds 12; }

pids=()
if [ $desktop = 1 ]; then
  for romance in proposal hug kiss; do
    window_run $romance 0 --matches 1 --romance $romance & pids+=($!)
  done
  unlock_run & pids+=($!)
  fitting_run & pids+=($!)
fi
if [ $browser = 1 ]; then
  mkdir -p "$work/browser"
  page=build/web/runway-duel.html
  if [ ! -f $page ]; then
    port=$((20000 + RANDOM % 20000))
    python3 -m http.server -d build/web $port --bind 127.0.0.1 >"$work/browser/http.txt" 2>&1 &
    server=$!
    trap 'kill $server 2>/dev/null; [ -n "$keep" ] || rm -rf "$work"' EXIT
    page=http://127.0.0.1:$port/index.html
  fi
  nice -n 5 node tools/screens-browser.mjs --page $page \
    --playable build/web/runway-duel-playable.html --out "$work/browser" >"$work/browser/out.txt" 2>&1 \
    || { echo "screens: the browser pictures failed, see $work/browser/out.txt" >&2; exit 1; } &
  pids+=($!)
fi
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ $failed = 0 ] || exit 1

# The frame of run $1 whose name ends in -$2.png (the first, or the ${4}th), quantised into $3.
pick() {
  local from
  from=$(find "$work/$1" -maxdepth 1 -name "*-$2.png" | sort | sed -n "${4:-1}p")
  [ -n "$from" ] || { echo "screens: the $1 run saved no $2 (its frames are in $work/$1)" >&2; return 1; }
  mkdir -p "$(dirname "$3")"
  pngquant --force --speed 1 --strip --output "$3" -- "$from"
  echo "$3 <- $1/$(basename "$from")"
}

if [ $desktop = 1 ]; then
  shots=docs/screens
  pick proposal LoadingView $shots/loading.png
  pick proposal MainView $shots/main.png
  pick fitting FittingRoomView-ButtonBack $shots/fitting-room.png
  pick proposal GamingView-Choice $shots/gate-choices.png
  pick proposal ScoreCardPopup $shots/judges.png
  # The rival's cards: the camera has both girls, dressed, the rival close by.
  pick proposal ScoreCardPopup $shots/runway.png 2
  pick proposal PunishmentSelectView $shots/romance-choice.png
  for romance in proposal hug kiss; do
    pick $romance SkipPopup $shots/$romance.png
    pick $romance TakingPicture-ButtonNext $shots/$romance-share.png
  done
  pick proposal VictoryPopup-ButtonClaim $shots/victory.png
  pick unlock NewUnlockPopup $shots/new-unlock.png
fi
if [ $browser = 1 ]; then
  pick browser portrait docs/browser-portrait-390x844.png
  pick browser landscape docs/browser-landscape-844x390.png
  pick browser runway docs/screens/browser-runway.png
  pick browser endcard docs/playable-endcard-390x844.png
fi
echo "screens: took $((SECONDS - started)) s after the builds"
