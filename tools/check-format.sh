#!/usr/bin/env bash
# Fails when a C++ source of src/, tests/ or bench/ is not laid out as
# .clang-format says; clang-format names each file and line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

find src tests bench -type f \( -name '*.cpp' -o -name '*.c' -o -name '*.h' -o -name '*.hpp' -o -name '*.inl' \) -print0 \
  | xargs -0 -P "$(nproc)" -n 50 clang-format --dry-run -Werror
echo "clang-format: src/, tests/ and bench/ follow .clang-format"
