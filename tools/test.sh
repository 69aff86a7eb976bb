#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test:
# the Release build (GUI suites under a virtual display), then the non-GUI
# suites and the editor's open/close cycles again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the threaded stress suites under
# ThreadSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# Quick checks of the tree before anything is installed or built.
"$root/tools/check-readme-layout.sh"
"$root/tools/check-readme-paths.py"

"$root/tools/install-deps.sh"
"$root/tools/check-format.sh"
# The build without the plug-in, configured only (seconds): every library it
# links is one it makes.
"$root/tools/check-build-without-plugin.sh"

echo "== Release build"
# Nobody edits in this build, so our sources that need JUCE compile eight at
# a time, as in the sanitizer builds below: most of such a source's time goes
# to the JUCE code it instantiates, then compiled once per batch.
"$root/tools/build.sh" build/release -DCMAKE_BUILD_TYPE=Release -DSWIVEL_UNITY_JUCE_BATCH=8

echo "== Release tests"
# Labels are matched as regular expressions: anchor them ("gui" is in "nongui").
ctest --test-dir build/release -LE '^gui$' --output-on-failure -j "$(nproc)"
if [ -n "$(ctest --test-dir build/release -L '^gui$' -N | grep -E '^ *Test *#')" ]; then
  # One at a time: the suites share the display, and its keyboard focus,
  # synthetic input and screen contents are the display's, not a suite's.
  xvfb-run -a -s "-screen 0 1280x800x24" ctest --test-dir build/release -L '^gui$' --output-on-failure
fi
# What the README shows of the build folder (programs, pictures the tests
# wrote, benchmarks and targets built on request) exists now.
"$root/tools/check-readme-paths.py" build/release

# Both sanitizer builds: -O0 keeps the instrumented build quick (the
# instrumentation, not the optimiser, finds the faults; ThreadSanitizer orders
# every access at any level); the Release stage already covers -O3. Our
# sources that need JUCE compile in batches here too. Only the suites a stage
# runs are built (and what they need), without the format wrappers.
sanitizer_build_options=(-DCMAKE_BUILD_TYPE=Release
  -DCMAKE_CXX_FLAGS_RELEASE="-O0 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O0 -DNDEBUG" -DSWIVEL_TEST_OPTIMIZATION=
  -DSWIVEL_UNITY_JUCE_BATCH=8
  -DSWIVEL_BUILD_BENCH=OFF -DSWIVEL_BUILD_FORMATS=OFF)

echo "== Sanitizer build (non-GUI suites, editor cycles)"
# JUCE's modules come uninstrumented from the Release build: AddressSanitizer
# checks our code's accesses without them. ThreadSanitizer compiles its own,
# since it must see every synchronisation to order the accesses it checks.
"$root/tools/build.sh" build/sanitize "${sanitizer_build_options[@]}" -DSWIVEL_SANITIZE=ON \
  -DSWIVEL_JUCE_MODULES_FROM="$root/build/release" \
  --target swivel_nongui_tests swivel_sanitize_tests

echo "== Sanitizer tests"
# The `sanitize` suites open windows on virtual displays of their own.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/sanitize -L '^(nongui|sanitize)$' --output-on-failure -j "$(nproc)"

echo "== ThreadSanitizer build (threaded stress suites)"
"$root/tools/build.sh" build/tsan "${sanitizer_build_options[@]}" -DSWIVEL_TSAN=ON --target swivel_stress_tests

echo "== ThreadSanitizer tests"
# GLib's slice allocator hands blocks freed on one thread to another behind
# futex locks ThreadSanitizer cannot see, so a block Pango reuses shows as a
# race in whichever of our functions reads it first: every GLib block comes
# from malloc here, whose reuse ThreadSanitizer follows.
G_SLICE=always-malloc TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build/tsan -L '^stress$' --output-on-failure -j "$(nproc)"
