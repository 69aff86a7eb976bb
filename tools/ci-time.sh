#!/usr/bin/env bash
# Runs the test command (tools/test.sh) as CI runs it, on a clean clone of
# this repository's HEAD pinned to two cores, and prints how long each of its
# stages took. Commit what you want measured first.
#   tools/ci-time.sh [--cores <list>] [--keep]
#     --cores  the processors to pin to, as taskset takes them (default 0,1)
#     --keep   keep the clone and its log (printed at the end)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

cores=0,1
keep=no
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) cores=$2; shift 2 ;;
    --keep) keep=yes; shift ;;
    *) echo "usage: tools/ci-time.sh [--cores <list>] [--keep]" >&2; exit 2 ;;
  esac
done

work=$(mktemp -d "${TMPDIR:-/tmp}/swivel-ci-time.XXXXXX")
if [ "$keep" = no ]; then
  trap 'rm -rf "$work"' EXIT
fi
git clone -q "$root" "$work/swivel"
log="$work/test.log"

echo "ci-time: tools/test.sh on a clean clone of $(git -C "$root" rev-parse --short HEAD), cores $cores"
# Each line of the run is stamped with the second it was printed at; a line
# starting with "== " starts a stage.
set +e
(cd "$work/swivel" && taskset -c "$cores" ./tools/test.sh) 2>&1 |
  while IFS= read -r line; do printf '%s %s\n' "$(date +%s)" "$line"; done > "$log"
status=${PIPESTATUS[0]}
set -e

awk -v end="$(date +%s)" '
  function report(name, from, to) { printf "  %-48s %3d:%02d\n", name, (to - from) / 60, (to - from) % 60 }
  NR == 1 { first = $1; stage = "Install and configure"; since = $1 }
  substr($0, index($0, " ") + 1, 3) == "== " {
    report(stage, since, $1)
    stage = substr($0, index($0, " ") + 4); since = $1
  }
  END { if (NR > 0) { report(stage, since, end); report("Total", first, end) } }
' "$log"

if [ "$status" -ne 0 ]; then
  echo "ci-time: the test command failed (exit $status); the end of its output:"
  tail -n 30 "$log" | cut -d' ' -f2-
fi
if [ "$keep" = yes ]; then
  echo "ci-time: the clone and its log are in $work"
fi
exit "$status"
