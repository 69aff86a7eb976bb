#!/usr/bin/env bash
# Installs the two text fonts where the plug-in looks for them (the installed
# font paths of src/product/KilnPluginInfo.cpp):
#   resources/fonts/InstalledTextVariable.ttf as <folder>/textv.1  (font ids 0 to 2, 7 to 11)
#   resources/fonts/InstalledTextStatic.ttf   as <folder>/text2v.1 (font id 13)
#   tools/install-fonts.sh [folder]     (default /opt/lyrmont/assets)
# The folder is system-wide: as root the fonts are copied, otherwise through
# sudo when it needs no password. When neither can write there, the script
# says so and succeeds: the editor then sets its text in the system's fonts.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-/opt/lyrmont/assets}
fonts="$root/resources/fonts"

copy_fonts() {
  "$@" install -d -m 0755 "$folder" &&
    "$@" install -m 0644 "$fonts/InstalledTextVariable.ttf" "$folder/textv.1" &&
    "$@" install -m 0644 "$fonts/InstalledTextStatic.ttf" "$folder/text2v.1"
}

if copy_fonts 2> /dev/null; then
  :
elif command -v sudo > /dev/null && sudo -n true 2> /dev/null; then
  copy_fonts sudo -n
else
  echo "install-fonts: cannot write to $folder (run as root, or with sudo): the editor falls back to the system's fonts"
  exit 0
fi
echo "installed the text fonts into $folder"
