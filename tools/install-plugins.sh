#!/usr/bin/env bash
# Copies the built plug-ins into the user's plug-in folders:
# VST3 into ~/.vst3, LV2 into ~/.lv2 (the folders hosts search per user).
#   tools/install-plugins.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build/release}
artefacts="$root/$build/src/Swivel_artefacts/Release"

install_bundle() {
  local bundle=$1 destination=$2
  mkdir -p "$destination"
  rm -rf "$destination/$(basename "$bundle")"
  cp -r "$bundle" "$destination/"
  echo "installed $(basename "$bundle") into $destination"
}

install_bundle "$artefacts/VST3/Swivel.vst3" "$HOME/.vst3"
install_bundle "$artefacts/LV2/Swivel.lv2" "$HOME/.lv2"
