# Compile options shared by every target of the project.
#
# Floating point: results of the vector kernels are specified bit for bit, so no
# multiply and add may be fused unless the code asks for it explicitly, and no
# fast-math reassociation is allowed anywhere.

set(SWIVEL_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wno-psabi)

add_library(swivel_options INTERFACE)
target_compile_options(swivel_options INTERFACE
  ${SWIVEL_WARNING_FLAGS}
  -ffp-contract=off
  -fno-fast-math
)

if(SWIVEL_SANITIZE)
  target_compile_options(swivel_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(swivel_options INTERFACE -fsanitize=address,undefined)
endif()

# Marks a source file as kernel code for one instruction-set tier.
#   swivel_tier_source(<file> <flags...>)
function(swivel_tier_source file)
  set_source_files_properties(${file} PROPERTIES COMPILE_OPTIONS "${ARGN}")
endfunction()
