#!/usr/bin/env bash
# Installs the two text fonts where the plug-in looks for them (the installed
# font paths of src/product/KilnPluginInfo.cpp):
#   resources/fonts/InstalledTextVariable.ttf as <folder>/textv.1  (font ids 0 to 2, 7 to 11)
#   resources/fonts/InstalledTextStatic.ttf   as <folder>/text2v.1 (font id 13)
#   tools/install-fonts.sh [--user | folder]
# Without an argument: the system-wide /opt/lyrmont/assets, as root or through
# sudo when it needs no password; when neither can write there, the per-user
# copy ${XDG_DATA_HOME:-~/.local/share}/lyrmont/assets (new folders above it 0700),
# which the editor looks in next. --user chooses the per-user copy whoever
# runs it. Files 0644; safe to run again. The plug-in carries the same fonts
# built in, so the editor sets its text in them even where none is installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
fonts="$root/resources/fonts"

copy_fonts() {
  local folder=$1
  shift
  "$@" install -d -m 0755 "$folder" &&
    "$@" install -m 0644 "$fonts/InstalledTextVariable.ttf" "$folder/textv.1" &&
    "$@" install -m 0644 "$fonts/InstalledTextStatic.ttf" "$folder/text2v.1"
}

per_user_folder() {
  local data_home=${XDG_DATA_HOME:-}
  case "$data_home" in
    /*) ;;
    *) data_home="$HOME/.local/share" ;;
  esac
  echo "$data_home/lyrmont/assets"
}

copy_fonts_for_this_user() {
  folder=$(per_user_folder)
  (umask 077 && mkdir -p "$folder")
  copy_fonts "$folder"
}

if [ "${1:-}" = --user ]; then
  copy_fonts_for_this_user
elif [ $# -gt 0 ]; then
  folder=$1
  copy_fonts "$folder"
else
  folder=/opt/lyrmont/assets
  if copy_fonts "$folder" 2> /dev/null; then
    :
  elif command -v sudo > /dev/null && sudo -n true 2> /dev/null; then
    copy_fonts "$folder" sudo -n
  else
    copy_fonts_for_this_user
  fi
fi
echo "installed the text fonts into $folder"
