#!/usr/bin/env sh
# Validates one built bundle with Tracktion's pluginval, its editor tests
# included, in a home folder of its own. An LV2 bundle is linked into that
# home's .lv2 folder, where JUCE's LV2 hosting looks for it, and validated by
# its URI. Exits with 77 (the test's skip code) when pluginval is missing.
#   run-pluginval.sh <pluginval> <home> <bundle> [<LV2 URI>] -- <pluginval options...>
set -eu
pluginval=$1
home=$2
bundle=$3
shift 3
target=$bundle
if [ "$1" != "--" ]; then
  mkdir -p "$home/.lv2"
  ln -sfn "$bundle" "$home/.lv2/$(basename "$bundle")"
  target=$1
  shift
fi
shift
if [ ! -x "$pluginval" ]; then
  echo "pluginval not found ($pluginval): build it as ../shared/tools/pluginval/README.md says," \
    "then configure with -DSWIVEL_PLUGINVAL=<its path>"
  exit 77
fi
mkdir -p "$home"
HOME=$home exec "$pluginval" "$@" --validate "$target"
