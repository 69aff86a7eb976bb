#!/usr/bin/env bash
# Configures the build without the plug-in (-DSWIVEL_BUILD_PLUGIN=OFF, no
# JUCE) into build/without-plugin and fails when a target there links one of
# our libraries that this build does not make (it would reach the linker as
# -lswivel_..., after the sources that include its headers failed). Takes
# seconds; it builds nothing (a full build of that configuration, without
# the suites and benchmarks, takes about three minutes on two cores).
#   tools/check-build-without-plugin.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder="$root/build/without-plugin"

cmake -S "$root" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSWIVEL_BUILD_PLUGIN=OFF > /dev/null
missing=$(grep -o -- '-lswivel_[A-Za-z0-9_]*' "$folder/build.ninja" | sort -u || true)
if [ -n "$missing" ]; then
  echo "check-build-without-plugin: without the plug-in, targets link libraries that are not built:" >&2
  echo "${missing//-l/  }" >&2
  exit 1
fi
echo "check-build-without-plugin: every library linked without the plug-in is built"
