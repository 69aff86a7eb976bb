# Precompiled headers: JUCE's module headers, GoogleTest and the standard
# headers are parsed once per set of compile flags instead of once per source.
#
# A precompiled header may only be used by a compilation with the flags it
# was built with, so each set of flags has a small target of its own that
# builds the header exactly as its users compile:
#   swivel_pch_juce_objects  our sources that need JUCE (the *_juce object
#                            libraries: position-independent, JUCE's config)
#   swivel_pch_tests         test sources without JUCE
#   swivel_pch_juce_tests    test sources with JUCE
# Users take the header with REUSE_FROM. A target or source with compile
# options of its own (the kernel tiers' -m flags, -frounding-math) never
# reuses one of these: it builds its own header or none.
#
# Sources keep their own includes, so everything also builds with
# -DSWIVEL_PRECOMPILED_HEADERS=OFF.

option(SWIVEL_PRECOMPILED_HEADERS "Precompile the headers shared by many sources" ON)

set(SWIVEL_PCH_STANDARD_HEADERS
  <algorithm> <array> <atomic> <cmath> <cstdint> <cstring> <functional> <map> <memory>
  <mutex> <optional> <string> <string_view> <thread> <utility> <vector>)
set(SWIVEL_PCH_JUCE_HEADERS <juce_audio_processors/juce_audio_processors.h>)
set(SWIVEL_PCH_TEST_HEADERS <gtest/gtest.h> <gmock/gmock.h>)

set(swivel_pch_folder "${PROJECT_BINARY_DIR}/precompiled-headers")
file(MAKE_DIRECTORY "${swivel_pch_folder}")
file(WRITE "${swivel_pch_folder}/empty.cpp" "")

# Gives `target` the precompiled header of `pchTarget`, or none when they are
# turned off.
function(swivel_reuse_precompiled_headers target pchTarget)
  if(SWIVEL_PRECOMPILED_HEADERS AND TARGET ${pchTarget})
    target_precompile_headers(${target} REUSE_FROM ${pchTarget})
  endif()
endfunction()

# The header of our JUCE objects; called once the plug-in's shared code exists.
function(swivel_add_juce_objects_pch)
  if(NOT SWIVEL_PRECOMPILED_HEADERS)
    return()
  endif()
  add_library(swivel_pch_juce_objects OBJECT "${swivel_pch_folder}/empty.cpp")
  target_link_libraries(swivel_pch_juce_objects PRIVATE swivel_juce_config swivel_options)
  target_precompile_headers(swivel_pch_juce_objects PRIVATE
    ${SWIVEL_PCH_JUCE_HEADERS} ${SWIVEL_PCH_STANDARD_HEADERS})
endfunction()

# Compiles a test target's sources at SWIVEL_TEST_OPTIMIZATION in Release builds.
function(swivel_use_test_optimization target)
  if(SWIVEL_TEST_OPTIMIZATION)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:${SWIVEL_TEST_OPTIMIZATION}>)
  endif()
  # Under the sanitizers the tests' own sources take AddressSanitizer only:
  # the undefined-behaviour checks are for the code under test, and at -O0
  # they make a test source take half as long again to compile.
  if(SWIVEL_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
  endif()
endfunction()

# An object library compiled as the sources of a test executable are (-fPIE,
# not -fPIC, the tests' optimisation): it builds a header without waiting for
# anything to be linked.
function(swivel_add_executable_pch_target name)
  add_library(${name} OBJECT "${swivel_pch_folder}/empty.cpp")
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(${name} PRIVATE -fPIE)
  swivel_use_test_optimization(${name})
endfunction()

# The headers of the test executables: one without JUCE, one with it.
function(swivel_add_test_pchs)
  if(NOT SWIVEL_PRECOMPILED_HEADERS)
    return()
  endif()
  swivel_add_executable_pch_target(swivel_pch_tests)
  target_link_libraries(swivel_pch_tests PRIVATE GTest::gtest GTest::gmock swivel_options)
  target_precompile_headers(swivel_pch_tests PRIVATE
    ${SWIVEL_PCH_TEST_HEADERS} ${SWIVEL_PCH_STANDARD_HEADERS})
  if(TARGET swivel_juce_usage)
    swivel_add_executable_pch_target(swivel_pch_juce_tests)
    target_link_libraries(swivel_pch_juce_tests PRIVATE
      swivel_juce_config GTest::gtest GTest::gmock swivel_options)
    target_precompile_headers(swivel_pch_juce_tests PRIVATE
      ${SWIVEL_PCH_TEST_HEADERS} ${SWIVEL_PCH_JUCE_HEADERS} ${SWIVEL_PCH_STANDARD_HEADERS})
  endif()
endfunction()
