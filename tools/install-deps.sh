#!/usr/bin/env bash
# Installs every Debian package needed to build, test and run Swivel.
# Idempotent: packages already present are skipped. Run as root (or with sudo).
set -euo pipefail

packages=(
  # toolchain (patch applies our fixes to copies of JUCE's plug-in wrappers)
  cmake ninja-build g++ pkg-config git patch
  # LLVM's linker (links the many test executables faster than the default)
  lld
  # the layout check of the sources (.clang-format)
  clang-format
  # libraries the plug-in calls
  juce-modules-source nlohmann-json3-dev zlib1g-dev
  # vectorised elementary functions (the platform vector layer)
  libsleef-dev
  # tests and benchmarks (XTest: real pointer and key input on the virtual display)
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth libxtst-dev
  # another X client owning the clipboard (the context menu's paste item)
  xclip
  # drawing: OpenGL, Cairo, FreeType, HarfBuzz, fontconfig, bidi and line breaking,
  # paragraphs (Pango)
  libgl1-mesa-dev libcairo2-dev libharfbuzz-dev libfreetype-dev libfontconfig1-dev
  libicu-dev libfribidi-dev libpango1.0-dev
  # OpenGL contexts without a window for the GPU layer's tests (EGL, Mesa)
  libegl-dev libegl-mesa0
  # fonts the text tests use: a variable text font, and DejaVu for fallback
  # (also the sources of the product data below)
  fonts-inter-variable fonts-dejavu-core
  # what JUCE's Linux build needs (X11, ALSA)
  libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxcomposite-dev libxext-dev
  libasound2-dev
  # LV2 headers, a command-line LV2 inspector, a host that opens LV2 editors (jalv.gtk3)
  # and the JACK server it plays through (its dummy back-end needs no sound card)
  lv2-dev lilv-utils jalv jackd2
  # window listings for the editor's CPU measuring script (xwininfo)
  x11-utils
  # timing the LV2 plug-in side by side with peer plug-ins (peerbench): the LV2
  # host library and the peers it is compared with
  liblilv-dev x42-plugins calf-plugins
  # the product data generators (tools/productdata) and the free fonts they build from
  python3 python3-fonttools fonts-fork-awesome
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages are installed"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
