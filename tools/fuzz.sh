#!/usr/bin/env bash
# The long form of the fuzz tests: builds the asan preset (clang, ASan + UBSan) and feeds each
# target RUNS inputs (default 100000) grown from its seed corpus. Crashing inputs are kept in
# build/asan/fuzz-crashes/. Usage: tools/fuzz.sh [RUNS] [TARGET-NAME-PATTERN]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-100000}
pattern=${2:-.}
cmake --preset asan >/dev/null
cmake --build --preset asan
failed=0
for target in build/asan/tests/fuzz/fuzz-*; do
  name=${target##*/fuzz-}
  [[ $name =~ $pattern ]] || continue
  read -r -a seeds < "build/asan/fuzz-seeds/$name.txt"
  work=$(mktemp -d)
  if "$target" -runs="$runs" -timeout=10 -rss_limit_mb=2048 -artifact_prefix=build/asan/fuzz-crashes/ \
       "$work" "${seeds[@]}" > "build/asan/fuzz-$name.log" 2>&1; then
    echo "$name: $runs inputs, 0 crashes"
  else
    echo "$name: CRASH, see build/asan/fuzz-$name.log"; failed=1
  fi
  rm -rf "$work"
done
exit $failed
