#!/usr/bin/env bash
# Configures and builds one build folder (everything, or the targets named
# after --target).
#   tools/build.sh <folder> [cmake options...] [--target <targets...>]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=$1
shift
options=()
targets=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--target" ]; then
    shift
    targets=("$@")
    break
  fi
  options+=("$1")
  shift
done
cmake -S "$root" -B "$root/$folder" -G Ninja "${options[@]}" > /dev/null
# JUCE's LV2 build step builds an instance to describe the plug-in; it reads
# the shipped factory presets and an empty data folder of its own rather than
# the builder's preset files, so that the described defaults are always the
# shipped default preset's.
export XDG_DATA_HOME="$root/$folder/lv2-description-data"
export SWIVEL_FACTORY_PRESETS="$root/resources/presets/0417_ForgePresets.json"
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$root/$folder" -j "$(nproc)" --target "${targets[@]}"
else
  cmake --build "$root/$folder" -j "$(nproc)"
fi
