#!/usr/bin/env bash
# Installs what the game needs (Debian 12 packages, only those missing), builds, and then runs
# the game (`run`), the whole test suite (`test`), or builds the browser version into build/web
# (`web`). Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-mixer-dev libgles-dev libglm-dev
          nlohmann-json3-dev libsqlite3-dev libstb-dev libcli11-dev libtinygltf-dev libgtest-dev libgmock-dev
          libbenchmark-dev libegl1 libegl-mesa0 libgles2 libgl1-mesa-dri libvorbis-dev)
# The test build: clang with its sanitizer and fuzzer runtimes, and clang-format for the format check.
test_packages=(clang libclang-rt-14-dev clang-format)
# The browser build and its test: emscripten (with node's acorn from Debian), chromium to play
# the page in, npm for the test's driver, python3 to serve the page, pngquant, zopfli and fonttools
# to pack its pictures and font, gltfpack to compress the models (and cut them for the playable).
web_packages=(cmake ninja-build emscripten node-acorn chromium python3 pngquant zopfli fonttools libglm-dev
              nlohmann-json3-dev libstb-dev libcli11-dev libtinygltf-dev gltfpack)
# A machine may carry its own node and npm, which Debian's packages would conflict with.
command -v node >/dev/null || web_packages+=(nodejs)
command -v npm >/dev/null || web_packages+=(npm)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
  fi
}

# build/web: index.html with its .js, .wasm and .data, the single-file runway-duel.html and the
# playable ad runway-duel-playable.html (its own build, at -Oz); the browser test's driver
# (playwright-core, which uses the system's chromium) beside its script. The desktop game
# already built in build/$1 checks and bakes their content.
build_web() {
  install_missing "${web_packages[@]}"
  # The page and the playable share one build folder: configured with the playable, one build
  # makes both, so their long links run side by side.
  cmake --preset playable -DRUNWAY_HOST_GAME="$PWD/build/$1/runway-duel" >/dev/null
  cmake --build --preset web
  # npm's own upgrade notice would reach for the network on every run.
  (cd tests/browser && npm ci --no-audit --no-fund --no-update-notifier --loglevel=error)
}

mode=${1:-run}
[ $# -gt 0 ] && shift
install_missing "${packages[@]}"
[ "$mode" = test ] && install_missing "${test_packages[@]}"
case "$mode" in
  run)
    cmake --preset release >/dev/null
    cmake --build --preset release --target runway-duel runway-baked
    exec ./build/release/runway-duel "$@"
    ;;
  test)
    # The whole suite runs on the asan build (clang, AddressSanitizer and UBSan) alone: one build,
    # and a memory error, undefined behaviour or a leak fails the test where it happens. The same
    # build holds the fuzz targets, which the suite runs for a few seconds each. The picture and
    # sound makers and the benchmarks are not needed to test the game (the makers' output is
    # committed). The stage generator is always built: a test checks the committed scene against it.
    export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    # The software GL driver would start a thread per core in every test that draws, and the tests
    # run side by side: two each keep a small machine from thrashing.
    export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
    # Warnings are errors here, as in CI.
    export CI=${CI:-true}
    cmake --preset asan -DRUNWAY_BUILD_TOOLS=OFF -DRUNWAY_BUILD_BENCH=OFF >/dev/null
    cmake --build --preset asan
    # The browser version, baked by the game just built; its tests join the suite once the page
    # is there, at the next configure.
    build_web asan
    cmake --preset asan -DRUNWAY_BUILD_TOOLS=OFF -DRUNWAY_BUILD_BENCH=OFF >/dev/null
    ctest --preset asan -j "$(nproc)"
    # Whole autoplayed matches under the sanitizers, one run per line.
    save=$(mktemp -d)
    while read -r run; do
      echo "asan match: $run"
      ./build/asan/runway-duel --headless --save "$save/save.db" $run >"$save/log.txt" 2>&1 ||
        { cat "$save/log.txt"; echo "asan match failed: $run" >&2; exit 1; }
      rm -f "$save/save.db"
    done <<'RUNS'
--autoplay wrong --matches 2 --seed 1
--autoplay correct --matches 1 --seed 5
RUNS
    rm -rf "$save"
    ;;
  web)
    cmake --preset release >/dev/null
    cmake --build --preset release --target runway-duel
    build_web release
    echo "Built build/web/ (serve it with: python3 -m http.server -d build/web 8080)"
    ;;
  *)
    echo "usage: tools/bootstrap.sh run|test|web [game flags]" >&2
    exit 2
    ;;
esac
