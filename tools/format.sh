#!/usr/bin/env bash
# Formats the C++ sources by the checkout's .clang-format, in place. With --check it changes
# nothing: it lists the files that are not formatted and exits 1 if there are any.
# Folders may be named after the flag; without them, every folder that holds C++.
#   tools/format.sh [--check] [FOLDER...]
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
if [ "${1:-}" = --check ]; then
  check=true
  shift
fi
folders=("$@")
[ ${#folders[@]} -gt 0 ] || folders=(app engine game tests bench tools)
for folder in "${folders[@]}"; do
  case "$folder" in
    -*) echo "usage: tools/format.sh [--check] [FOLDER...]" >&2; exit 2 ;;
  esac
  [ -d "$folder" ] || { echo "format.sh: no folder $folder in the checkout" >&2; exit 2; }
done

# Each release of clang-format lays some lines out its own way: the check holds to Debian 12's.
format=${CLANG_FORMAT:-clang-format-14}
command -v "$format" >/dev/null ||
  { echo "format.sh: $format is missing (tools/bootstrap.sh test installs it)" >&2; exit 2; }

git rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
  { echo "format.sh: the checkout is not a git work tree, so its files cannot be listed" >&2; exit 2; }
# Tracked files and new ones not ignored, so a build folder or node_modules never counts.
mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard -- "${folders[@]}" |
                        grep -zE '\.(cpp|h)$' || true)
present=()
for file in "${files[@]}"; do [ -f "$file" ] && present+=("$file"); done # a deletion not yet committed
files=("${present[@]}")
[ ${#files[@]} -gt 0 ] || { echo "format.sh: no C++ files in ${folders[*]}"; exit 0; }

if ! $check; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 32 -P 4 "$format" -i
  exit 0
fi

# One line per file that formatting would change; the file name reaches the shell as an argument.
unformatted=$(printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P 4 sh -c '"$1" "$2" | cmp -s - "$2" || printf "%s\n" "$2"' sh "$format" | sort)
if [ -n "$unformatted" ]; then
  echo "Not formatted (tools/format.sh formats them):"
  echo "$unformatted"
  exit 1
fi
echo "format check: ${#files[@]} files formatted"
