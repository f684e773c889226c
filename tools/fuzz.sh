#!/usr/bin/env bash
# The long form of the fuzz tests: builds the asan preset (clang, ASan + UBSan) and feeds each
# target RUNS inputs (default 100000), or for SECONDS of wall time when given as `3600s`, grown from
# its seed corpus; the targets run in parallel. Crashing inputs are kept in build/asan/fuzz-crashes/.
# Usage: tools/fuzz.sh [RUNS|SECONDSs] [TARGET-NAME-PATTERN]
set -euo pipefail
cd "$(dirname "$0")/.."
budget=${1:-100000}
pattern=${2:-.}
if [[ $budget =~ ^([0-9]+)s$ ]]; then limit=-max_total_time=${BASH_REMATCH[1]}
elif [[ $budget =~ ^[0-9]+$ ]]; then limit=-runs=$budget
else echo "fuzz.sh: '$budget' is neither a number of inputs nor of seconds (3600s)" >&2; exit 2; fi
cmake --preset asan >/dev/null
cmake --build --preset asan
names=()
for target in build/asan/tests/fuzz/fuzz-*; do
  name=${target##*/fuzz-}
  [[ $name =~ $pattern ]] || continue
  names+=("$name")
  read -r -a seeds < "build/asan/fuzz-seeds/$name.txt"
  (
    work=$(mktemp -d)
    "$target" "$limit" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix=build/asan/fuzz-crashes/ "$work" "${seeds[@]}" > "build/asan/fuzz-$name.log" 2>&1
    echo $? > "build/asan/fuzz-$name.rc"
    rm -rf "$work"
  ) &
done
wait
failed=0
for name in "${names[@]}"; do
  done_line=$(grep -o 'Done [0-9]* runs in [0-9]* second' "build/asan/fuzz-$name.log" || true)
  if [[ $(cat "build/asan/fuzz-$name.rc") == 0 ]]; then
    echo "$name: ${done_line#Done } (asked: $budget), 0 crashes"
  else
    echo "$name: CRASH, see build/asan/fuzz-$name.log"; failed=1
  fi
done
exit $failed
