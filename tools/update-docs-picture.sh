#!/usr/bin/env bash
# Writes the README's picture of the editor again: runs the editor suite's
# test that pictures the whole window (light, advanced pane open, 100 %) on a
# virtual display, and copies its picture to docs/swivel-editor.png.
#   tools/update-docs-picture.sh [<build folder>]     (default: build/release)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build/release}
cd "$root"

cmake --build "$build" --target gui_editor_tests
xvfb-run -a -s "-screen 0 1280x800x24" "$build/tests/gui/editor/gui_editor_tests" \
  --gtest_filter='EditorFrame.PicturesOfTheWholeEditorLightAndDarkPaneOpenAndClosedAtOneAndTwo'
mkdir -p docs
cp "$build/tests/gui/editor/png/editor-gl-light-pane-open-100.png" docs/swivel-editor.png
echo "wrote docs/swivel-editor.png"
