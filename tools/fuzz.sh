#!/usr/bin/env bash
# The long form of the fuzz tests: builds the fuzz preset (clang, ASan + UBSan) and feeds each
# target RUNS inputs (default 100000) grown from its seed corpus. Crashing inputs are kept in
# build/fuzz/fuzz-crashes/. Usage: tools/fuzz.sh [RUNS] [TARGET-NAME-PATTERN]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-100000}
pattern=${2:-.}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
failed=0
for target in build/fuzz/tests/fuzz/fuzz-*; do
  name=${target##*/fuzz-}
  [[ $name =~ $pattern ]] || continue
  read -r -a seeds < "build/fuzz/fuzz-seeds/$name.txt"
  work=$(mktemp -d)
  if "$target" -runs="$runs" -timeout=10 -rss_limit_mb=2048 -artifact_prefix=build/fuzz/fuzz-crashes/ \
       "$work" "${seeds[@]}" > "build/fuzz/fuzz-$name.log" 2>&1; then
    echo "$name: $runs inputs, 0 crashes"
  else
    echo "$name: CRASH, see build/fuzz/fuzz-$name.log"; failed=1
  fi
  rm -rf "$work"
done
exit $failed
