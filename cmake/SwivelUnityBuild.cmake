# Unity builds: the sources of a target compiled a few at a time, each batch
# as one translation unit, so that the headers and the template code they
# share are compiled once per batch instead of once per source.
#
# Names at namespace scope with internal linkage (anonymous namespaces,
# `static` functions) must therefore be unique across a target's sources.
# A source with compile options of its own (kernel tiers, per-file flags)
# is never merged with others: mark it with SKIP_UNITY_BUILD_INCLUSION.
#
# Everything also builds with -DSWIVEL_UNITY_BUILD=OFF, one source at a time.

option(SWIVEL_UNITY_BUILD "Compile the sources of a target in batches" ON)

# Plain C++ libraries: small batches keep an edited source's rebuild short.
set(SWIVEL_UNITY_LIBRARY_BATCH 4)
# Test executables, whose sources repeat GoogleTest's template code.
set(SWIVEL_UNITY_TEST_BATCH 8)
# Our sources that need JUCE (the *_juce objects): one at a time by default,
# so that an edited one rebuilds in seconds at -O3. A build nobody edits in
# (the test command's sanitizer stages) batches them: most of such a
# source's time goes to the JUCE code it instantiates, then compiled once
# per batch.
set(SWIVEL_UNITY_JUCE_BATCH 1 CACHE STRING "Sources per unity batch of the objects that need JUCE (1: no batches)")

#   swivel_unity_build(<target> <batch size>)
# In a batch every source is an included file, and GCC's warning about a
# class whose base lies in an anonymous namespace, meant for such a base in a
# header, would fire for every test fixture.
function(swivel_unity_build target batchSize)
  if(SWIVEL_UNITY_BUILD AND batchSize GREATER 1)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batchSize})
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
