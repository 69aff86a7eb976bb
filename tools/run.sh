#!/usr/bin/env bash
# Installs what is needed, builds Swivel in Release, installs the VST3 and LV2
# plug-ins for this user, the text fonts (system-wide as root or through a
# password-less sudo, otherwise for this user) and the factory presets
# (system-wide as root, otherwise for this user), and starts the Standalone
# application.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/tools/install-deps.sh"
# Only what is installed and started; the test command builds the rest, in
# the same folder with the same settings (so neither undoes the other's
# objects, and what is installed is what the tests built).
"$root/tools/build.sh" build/release -DCMAKE_BUILD_TYPE=Release -DSWIVEL_UNITY_JUCE_BATCH=8 \
  --target Swivel_VST3 Swivel_LV2 Swivel_Standalone swivel-vector-info
"$root/tools/install-plugins.sh" build/release
"$root/tools/install-fonts.sh"
"$root/tools/install-presets.sh"

"$root/build/release/tools/swivel-vector-info"

standalone="$root/build/release/src/Swivel_artefacts/Release/Standalone/Swivel"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: the plug-ins are installed; start $standalone on a desktop to run it stand-alone."
  exit 0
fi
exec "$standalone"
