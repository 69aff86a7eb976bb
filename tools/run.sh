#!/usr/bin/env bash
# Installs what is needed, builds Swivel in Release and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/tools/install-deps.sh"
"$root/tools/build.sh" build/release -DCMAKE_BUILD_TYPE=Release

"$root/build/release/tools/swivel-vector-info"
