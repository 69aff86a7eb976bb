#!/usr/bin/env bash
# Measures what the open editor costs in a real LV2 host: jalv.gtk3 runs the
# plug-in with its own UI on JACK's dummy back-end (no sound card) under Xvfb,
# and the share of one core that the host process used (utime + stime from
# /proc/<pid>/stat over the window) is printed as a Markdown table, with the X
# server's share beside it. Each cell is a run of its own:
#   no audio  jackd is stopped (SIGSTOP) once the UI is up: no blocks arrive
#   silence   jackd runs, the plug-in's inputs are unconnected (JACK hands it
#             zeros)
#   noise     two headless jalv instances of x42's test signal generator feed
#             white noise (left) and pink noise (right) into the inputs
# Swivel is measured at each window scale (its UIScale preference, written
# into a configuration folder of the run's own). Beside it: x42's Balance in
# jalv.gtk3's generic UI, and x42's goniometer with its own OpenGL UI as the
# JACK application x42-meter (jalv.gtk3 exits with BadWindow when it embeds
# x42's OpenGL plug-in UIs). Each display is a fresh Xvfb, with GLX or
# without it (the editor's software path; the goniometer needs GLX).
# Everything runs in a home folder of its own, where the bundle is linked into
# .lv2; nothing outside it changes. Every process started has a time limit and
# is ended when the script ends.
#   tools/measure-editor-cpu.sh [options] [<Swivel.lv2 bundle>]
#     --seconds <n>      measuring window per cell (default 20)
#     --settle <n>       wait after the UI is up, before measuring (default 10)
#     --display <which>  glx, noglx or both (default both)
#     --scales <list>    Swivel's window scales in percent (default "100 200")
#     --repeat <n>       runs per cell, the median shown (default 1)
#     --no-peer          measure Swivel only
#     --keep             keep the run folder with every process's log
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

seconds=20
settle=10
repeat=1
displays="glx noglx"
scales="100 200"
peer=yes
keep=no
bundle=$root/build/release/src/Swivel_artefacts/Release/LV2/Swivel.lv2
usage="usage: tools/measure-editor-cpu.sh [--seconds <n>] [--settle <n>] [--display glx|noglx|both]
       [--scales <list>] [--repeat <n>] [--no-peer] [--keep] [<Swivel.lv2 bundle>]"
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    --display)
      case "$2" in
        glx | noglx) displays=$2 ;;
        both) displays="glx noglx" ;;
        *) echo "$usage" >&2; exit 2 ;;
      esac
      shift 2 ;;
    --scales) scales=$2; shift 2 ;;
    --repeat) repeat=$2; shift 2 ;;
    --no-peer) peer=no; shift ;;
    --keep) keep=yes; shift ;;
    -*) echo "$usage" >&2; exit 2 ;;
    *) bundle=$1; shift ;;
  esac
done

if ! [[ $repeat =~ ^[1-9][0-9]*$ ]]; then
  echo "$usage" >&2
  exit 2
fi

for tool in Xvfb jackd jack_wait jack_lsp jack_connect jalv jalv.gtk3 xwininfo timeout; do
  if ! command -v "$tool" > /dev/null; then
    echo "measure-editor-cpu: $tool is missing (Debian: xvfb, jackd2, jalv, x11-utils)" >&2
    exit 1
  fi
done
if [ ! -f "$bundle/manifest.ttl" ]; then
  echo "measure-editor-cpu: no LV2 bundle at $bundle (build the target Swivel_LV2)" >&2
  exit 1
fi
bundle=$(cd "$bundle" && pwd)
swivelUri=$(awk '/^<[^>]+>$/ { subject = $1 } /a lv2:Plugin/ { print substr(subject, 2, length(subject) - 2); exit }' \
  "$bundle/manifest.ttl")
balanceUri=http://gareus.org/oss/lv2/balance
noiseUri=http://gareus.org/oss/lv2/testsignal
if [ ! -d /usr/lib/lv2/testsignal.lv2 ] || [ ! -d /usr/lib/lv2/balance.lv2 ] || ! command -v x42-meter > /dev/null; then
  echo "measure-editor-cpu: x42's test signal generator, Balance or x42-meter is missing (Debian: x42-plugins)" >&2
  exit 1
fi

# How long a process may take to come up (the editor's first frame included,
# on a busy machine), how long a query of JACK's ports or a connection may
# take, how long any process of a run may live, and how long a
# display's X server may live (three cells of --repeat runs for each scale and
# each peer).
startLimit=60
queryLimit=10
runLimit=$((startLimit * 4 + settle + seconds + 30))
displayLimit=$((runLimit * 3 * repeat * ($(wc -w <<< "$scales") + 2) + 60))
ticksPerSecond=$(getconf CLK_TCK)

work=$(mktemp -d "${TMPDIR:-/tmp}/swivel-editor-cpu.XXXXXX")
export HOME=$work/home
export XDG_RUNTIME_DIR=$work/runtime
export LV2_PATH=$HOME/.lv2:/usr/lib/lv2:/usr/local/lib/lv2
export NO_AT_BRIDGE=1 JACK_NO_START_SERVER=1
mkdir -p "$HOME/.lv2" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
ln -sfn "$bundle" "$HOME/.lv2/$(basename "$bundle")"
# Keeps the headless jalv instances' command prompt waiting (they end at the
# end of their input).
mkfifo "$work/prompt"
exec {promptWriter}<> "$work/prompt"

# Every process this script started, as "<pid of its timeout>:<its own pid>".
started=()
stoppedServer=

# stopProcesses <process...>: ends them one after the other, the last started
# first, so that JACK's clients leave while the server runs and the server
# leaves its registry entry behind clean (a server killed with SIGKILL keeps
# an entry of JACK's shared registry, which has room for eight).
stopProcesses() {
  local i guard own
  if [ -n "$stoppedServer" ]; then
    kill -CONT "$stoppedServer" 2> /dev/null || true
    stoppedServer=
  fi
  for ((i = $#; i > 0; i--)); do
    guard=${!i%%:*}
    own=${!i##*:}
    kill -TERM "$guard" 2> /dev/null || true
    for _ in $(seq 200); do
      kill -0 "$guard" 2> /dev/null || break
      sleep 0.1
    done
    # `timeout` reaps the process it ran once that ends.
    kill -KILL "$own" 2> /dev/null || true
    wait "$guard" 2> /dev/null || true
  done
}
finish() {
  stopProcesses "${started[@]}"
  exec {promptWriter}>&-
  if [ "$keep" = yes ]; then
    echo "measure-editor-cpu: logs kept in $work" >&2
  else
    rm -rf "$work"
  fi
}
trap finish EXIT
trap 'exit 130' INT TERM HUP

# start <seconds> <log> <command...>: runs the command in the background for at
# most that long; sets `child` to the command's own pid (empty when it did not
# start).
start() {
  local limit=$1 log=$2
  shift 2
  timeout -k 30 "$limit" "$@" < "$work/prompt" > "$log" 2>&1 &
  local guard=$!
  child=
  for _ in $(seq 200); do
    child=$(cat "/proc/$guard/task/$guard/children" 2> /dev/null || true)
    child=${child%% *}
    if [ -n "$child" ]; then
      started+=("$guard:$child")
      return 0
    fi
    kill -0 "$guard" 2> /dev/null || break
    sleep 0.05
  done
  started+=("$guard:$guard")
  echo "measure-editor-cpu: could not start $1 (log: $log)" >&2
}

# waitFor <seconds> <command...>: true once the command succeeds.
waitFor() {
  local limit=$1
  shift
  local deadline=$((SECONDS + limit))
  while [ "$SECONDS" -lt "$deadline" ]; do
    "$@" > /dev/null 2>&1 && return 0
    sleep 0.25
  done
  return 1
}

# The user and system time a process used, in clock ticks.
cpuTicks() {
  # The command name in field 2 may hold spaces: count from the ")".
  awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat" 2> /dev/null || true
}

isRunning() { grep -q '^State:[^Z]*$' "/proc/$1/status" 2> /dev/null; }

nowNanoseconds() { date +%s%N; }

percentOfOneCore() { # <ticks> <nanoseconds>
  awk -v t="$1" -v n="$2" -v hz="$ticksPerSecond" 'BEGIN { printf "%.1f", 100 * (t / hz) / (n / 1e9) }'
}

# jackQuery <seconds> <command...>: one of JACK's query tools, within a time
# limit: one that asks while the server is stuck on a client that did not
# finish its cycle can wait for good.
jackQuery() {
  local limit=$1
  shift
  timeout -k 5 "$limit" "$@"
}

# The audio input ports of a JACK client, in the order it registered them.
audioInputs() {
  jackQuery "$queryLimit" jack_lsp -p -t "$1:" | awk -v client="$1:" '
    index($0, client) == 1 { port = $0; input = 0; next }
    /properties:/ { input = ($0 ~ /input/) }
    /audio/ && input { print port }'
}

hasJackPort() { [ -n "$(jackQuery "$queryLimit" jack_lsp "$1" 2> /dev/null)" ]; }
hasWindow() { xwininfo -root -tree | grep -qF "$1"; }

# startDisplay <glx|noglx>: a fresh Xvfb; sets DISPLAY and `xServer`.
startDisplay() {
  local glx=+extension
  [ "$1" = noglx ] && glx=-extension
  rm -f "$work/display"
  start "$displayLimit" "$work/xvfb-$1.log" Xvfb -displayfd 3 -screen 0 1920x1200x24 "$glx" GLX -nolisten tcp \
    3> "$work/display"
  xServer=$child
  if [ -z "$xServer" ] || ! waitFor "$startLimit" test -s "$work/display"; then
    echo "measure-editor-cpu: Xvfb did not start (log: $work/xvfb-$1.log)" >&2
    exit 1
  fi
  DISPLAY=:$(head -n 1 "$work/display")
  export DISPLAY
  displayHasGlx=$([ "$1" = glx ] && echo yes || echo no)
}

# measureCell <scale|-> <audio> <window> <command...>: runs the command, a JACK
# client named "under-test", until its window (a line of `xwininfo -tree`
# that holds <window>) is up, and sets `cell` to the cell's text, "host (X
# server)" in percent, or why there is no figure; on a display with GLX, a
# figure of Swivel's editor drawn in software (it says so on standard error)
# is marked. Leaves the run's processes running.
runNumber=0
measureCell() {
  local scale=$1 audio=$2 window=$3
  shift 3
  runNumber=$((runNumber + 1))
  local run=$work/run-$runNumber
  mkdir -p "$run/config/lyrmont"
  if [ "$scale" != - ]; then
    printf '{\n    "AlwaysOpenAdvPane": 0,\n    "UIScale": %s\n}\n' "$scale" \
      > "$run/config/lyrmont/com.lyrmont.plugins.0417.json"
  fi
  export XDG_CONFIG_HOME=$run/config
  # One name for every run, so that a server that was killed all the same
  # leaves no more than one entry in JACK's registry (the next takes it over).
  export JACK_DEFAULT_SERVER=swivel-editor-cpu
  echo "measure-editor-cpu: $*, window $scale, $audio (display $DISPLAY, logs in $run)" >&2

  start "$runLimit" "$run/jackd.log" jackd -n "$JACK_DEFAULT_SERVER" --no-realtime -d dummy -r 48000 -p 256
  local server=$child
  if [ -z "$server" ] || ! jackQuery "$((startLimit + queryLimit))" jack_wait -w -t "$startLimit" > /dev/null 2>&1; then
    cell="jackd did not start"
    return
  fi
  start "$runLimit" "$run/host.log" "$@"
  local host=$child
  if [ -z "$host" ] || ! waitFor "$startLimit" hasJackPort under-test: || ! waitFor "$startLimit" hasWindow "$window"; then
    cell="no window"
    return
  fi
  if grep -q '^UI: *None' "$run/host.log" && [[ " $* " != *" --generic-ui "* ]]; then
    cell="own UI not loaded"
    return
  fi

  case "$audio" in
    "no audio")
      kill -STOP "$server"
      stoppedServer=$server
      ;;
    noise)
      local inputs side
      mapfile -t inputs < <(audioInputs under-test)
      for side in 0 1; do
        # Uniform white noise on the left, pink noise on the right.
        start "$runLimit" "$run/noise-$side.log" jalv -n "noise-$side" -c "mode=$((side == 0 ? 2 : 4))" "$noiseUri"
        if [ -z "$child" ] || ! waitFor "$startLimit" hasJackPort "noise-$side:out" ||
          ! jackQuery "$queryLimit" jack_connect "noise-$side:out" "${inputs[$side]}" > /dev/null 2>&1; then
          cell="no noise"
          return
        fi
      done
      ;;
  esac

  sleep "$settle"
  local hostTicks serverTicks since elapsed
  hostTicks=$(cpuTicks "$host")
  serverTicks=$(cpuTicks "$xServer")
  since=$(nowNanoseconds)
  sleep "$seconds"
  if [ -z "$hostTicks" ] || ! isRunning "$host"; then
    cell="host ended"
    return
  fi
  elapsed=$(($(nowNanoseconds) - since))
  hostTicks=$(($(cpuTicks "$host") - hostTicks))
  serverTicks=$(($(cpuTicks "$xServer") - serverTicks))
  cell="$(percentOfOneCore "$hostTicks" "$elapsed") ($(percentOfOneCore "$serverTicks" "$elapsed"))"
  if [ "$displayHasGlx" = yes ] && grep -Eq '^Swivel: the editor draws (without OpenGL|in software)' "$run/host.log"; then
    cell+=" software path"
  fi
}

# medianCell <cell...>: the cell whose host figure is the median of those
# that hold one (the lower middle one of an even count), followed by how many
# runs gave none and why the first of them did; why the first run gave none
# when none did.
medianCell() {
  local cell figures=() failures=()
  for cell in "$@"; do
    if [[ $cell =~ ^[0-9.]+\  ]]; then
      figures+=("$cell")
    else
      failures+=("$cell")
    fi
  done
  if [ ${#figures[@]} -eq 0 ]; then
    echo "${failures[0]}"
    return
  fi
  cell=$(printf '%s\n' "${figures[@]}" | sort -n -k 1,1 | sed -n "$(((${#figures[@]} + 1) / 2))p")
  if [ ${#failures[@]} -gt 0 ]; then
    cell+=" (${#failures[@]} of $# runs: ${failures[0]})"
  fi
  echo "$cell"
}

# measureRow <display> <label> <scale|-> <window> <command...>: adds a line to
# `rows`, with fresh processes for each of its cells.
rows=()
measureRow() {
  local display=$1 label=$2 scale=$3 window=$4
  shift 4
  local size="own size" audio displayServer=${started[0]}
  [ "$scale" != - ] && size="$scale %"
  local row="| $display | $label | $size |"
  for audio in "no audio" silence noise; do
    local cells=() i
    for ((i = 0; i < repeat; i++)); do
      measureCell "$scale" "$audio" "$window" "$@"
      stopProcesses "${started[@]:1}"
      started=("$displayServer")
      cells+=("$cell")
    done
    row+=" $(medianCell "${cells[@]}") |"
  done
  rows+=("$row")
}

jalvWindow='("jalv.gtk3"'
for display in $displays; do
  stopProcesses "${started[@]}"
  started=()
  startDisplay "$display"
  name=$([ "$display" = glx ] && echo "with GLX" || echo "without GLX")
  for scale in $scales; do
    measureRow "$name" "Swivel, its own UI in jalv.gtk3" "$scale" "$jalvWindow" \
      jalv.gtk3 --jack-name under-test "$swivelUri"
  done
  if [ "$peer" = yes ]; then
    measureRow "$name" "x42 Balance, jalv.gtk3's generic UI" - "$jalvWindow" \
      jalv.gtk3 --jack-name under-test --generic-ui "$balanceUri"
    if [ "$display" = glx ]; then
      measureRow "$name" "x42 Goniometer, its own OpenGL UI (x42-meter)" - '"Goniometer"' \
        x42-meter --jack-name under-test 13
    fi
  fi
done

echo
runs=$([ "$repeat" -gt 1 ] && echo "; the median of $repeat runs per cell" || true)
echo "CPU share of the host process in percent of one core (the X server's in brackets), over $seconds s"
echo "after $settle s of settling$runs; JACK dummy back-end at 48000 Hz, 256 frames; $(nproc) processors."
echo
echo "| display | UI | window | no audio | silence | noise |"
echo "|---|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
