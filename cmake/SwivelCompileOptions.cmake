# Compile options shared by every target of the project.
#
# Floating point: results of the vector kernels are defined bit for bit, so no
# multiply and add may be fused unless the code asks for it explicitly, and no
# fast-math reassociation is allowed anywhere.

set(SWIVEL_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wno-psabi)

add_library(swivel_options INTERFACE)
# Every source compiles as part of a threaded program (-pthread, which the
# system's libraries ask of their users too), so that one set of flags, and
# one precompiled header, serves them all.
target_compile_options(swivel_options INTERFACE
  ${SWIVEL_WARNING_FLAGS}
  -ffp-contract=off
  -fno-fast-math
  -pthread
)

# Flags our own sources get on top of the warnings (also the ones compiled
# into the plug-in's shared code, see swivel_add_juce_sources).
set(SWIVEL_SANITIZER_FLAGS "")
if(SWIVEL_SANITIZE)
  set(SWIVEL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_compile_options(swivel_options INTERFACE ${SWIVEL_SANITIZER_FLAGS})
  target_link_options(swivel_options INTERFACE -fsanitize=address,undefined)
endif()

# ThreadSanitizer, for the suites that run threads against each other
# (ctest -L stress). It cannot be combined with AddressSanitizer.
option(SWIVEL_TSAN "Build with ThreadSanitizer" OFF)
if(SWIVEL_TSAN AND SWIVEL_SANITIZE)
  message(FATAL_ERROR "SWIVEL_TSAN and SWIVEL_SANITIZE cannot be used together")
endif()
if(SWIVEL_TSAN)
  target_compile_options(swivel_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(swivel_options INTERFACE -fsanitize=thread)
endif()

# The linker: LLVM's lld, where the compiler can use it, links about three
# times faster than the system's default, and every test executable links the
# plug-in's whole shared code. Applies to every target defined after this.
option(SWIVEL_USE_LLD "Link with LLVM's lld when the compiler accepts it" ON)
if(SWIVEL_USE_LLD AND NOT APPLE)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld SWIVEL_HAVE_LLD)
  if(SWIVEL_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Every library links swivel_options PRIVATE: its flags must not spread to
# consumers that are not ours (JUCE's module sources compiled into the
# plug-in's shared code).

# Marks a source file as kernel code for one instruction-set tier. It takes no
# precompiled header and is never merged into a unity batch: neither a header
# built with other instruction-set flags nor another source may reach a
# tier's code.
#   swivel_tier_source(<file> <flags...>)
function(swivel_tier_source file)
  set_source_files_properties(${file} PROPERTIES
    COMPILE_OPTIONS "${ARGN}" SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
