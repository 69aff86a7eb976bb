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

#   swivel_unity_build(<target> <batch size>)
# In a batch every source is an included file, and GCC's warning about a
# class whose base lies in an anonymous namespace, meant for such a base in a
# header, would fire for every test fixture.
function(swivel_unity_build target batchSize)
  if(SWIVEL_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batchSize})
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
