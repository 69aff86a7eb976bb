#!/usr/bin/env bash
# Installs the factory preset file where the plug-in looks for it:
#   as root: /opt/lyrmont/v3.15.0/0417_ForgePresets.json (file 0644, new folders 0755),
#            beside the maker's other installed files;
#   otherwise: the per-user copy in the XDG data folder,
#            ${XDG_DATA_HOME:-~/.local/share}/lyrmont/v3.15.0/0417_ForgePresets.json
#            (file 0644, new folders 0700).
# Safe to run again: the file is replaced as a whole.
#   tools/install-presets.sh [--system | --user]
# --system or --user chooses the destination whoever runs it; DESTDIR, when
# set, is put in front of the system destination (for packaging and tests).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source_file="$root/resources/presets/0417_ForgePresets.json"
version_folder=v3.15.0
name=0417_ForgePresets.json

mode=${1:-}
if [ -z "$mode" ]; then
  if [ "$(id -u)" -eq 0 ]; then mode=--system; else mode=--user; fi
fi

case "$mode" in
  --system)
    folder="${DESTDIR:-}/opt/lyrmont/$version_folder"
    if [ -n "${DESTDIR:-}" ]; then mkdir -p "$DESTDIR"; fi
    for level in "${DESTDIR:-}/opt" "${DESTDIR:-}/opt/lyrmont" "$folder"; do
      [ -d "$level" ] || mkdir -m 0755 "$level"
    done
    ;;
  --user)
    data_home=${XDG_DATA_HOME:-}
    case "$data_home" in
      /*) ;;
      *) data_home="$HOME/.local/share" ;;
    esac
    folder="$data_home/lyrmont/$version_folder"
    (umask 077 && mkdir -p "$folder")
    ;;
  *)
    echo "usage: $0 [--system | --user]" >&2
    exit 2
    ;;
esac

# A temporary file beside the destination, renamed over it: a plug-in that
# reads the file meanwhile sees the old or the new one, never a part.
temporary=$(mktemp "$folder/.$name.XXXXXX")
trap 'rm -f "$temporary"' EXIT
cp "$source_file" "$temporary"
chmod 0644 "$temporary"
mv -f "$temporary" "$folder/$name"
trap - EXIT
echo "installed the factory presets into $folder/$name"
