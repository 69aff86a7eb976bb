#!/usr/bin/env bash
# Fails when the README's layout table (the code block under "## Layout")
# has no line for a folder of src/ that holds sources, or has a line for a
# folder of src/ that does not exist; names each such folder.
# A line of the table names its folder from src/, two spaces in:
#   "  gui/foundation/text/     fonts by id, ..."
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

listed=$(awk '
  /^## Layout$/ { inSection = 1; next }
  inSection && /^## / { exit }
  inSection && /^```/ { inBlock = ! inBlock; next }
  inSection && inBlock && /^  [^ ]/ { print $1 }' README.md)

withSources=$(find src -mindepth 1 -type f \
  \( -name '*.cpp' -o -name '*.c' -o -name '*.h' -o -name '*.hpp' -o -name '*.inl' \) \
  -printf '%h/\n' | sed 's|^src/||' | sort -u)

problems=0
for folder in $withSources; do
  if ! grep -qxF "$folder" <<< "$listed"; then
    echo "README.md: the layout table has no line for src/$folder" >&2
    problems=1
  fi
done
for folder in $listed; do
  if [ ! -d "src/$folder" ]; then
    echo "README.md: the layout table names src/$folder, which does not exist" >&2
    problems=1
  fi
done

if [ "$problems" -ne 0 ]; then
  echo "Add a line for each folder to the table under \"## Layout\" in README.md." >&2
  exit 1
fi
echo "README.md: the layout table names every folder of src/ ($(wc -w <<< "$listed") folders)"
