# JUCE's plug-in wrappers, and its juce_events module, with our fixes.
#
# The VST3 and LV2 wrappers of Debian's JUCE (7.0.5) have faults that crash
# hosts or mislead them before our own code runs; cmake/juce-patches/*.patch
# say which and how they are mended. Debian's files stay as they are: at
# configure time the wrapper sources are copied into the build folder, the
# patches are applied to the copies (in the order of their names), and the
# format targets compile the copies instead of the originals. A patch that no
# longer applies (another JUCE version) stops the configuration with its
# name.
#
#   build/<folder>/juce-patched/juce_audio_plugin_client/
#     juce_audio_plugin_client_VST3.cpp   includes VST3/juce_VST3_Wrapper.cpp
#     juce_audio_plugin_client_LV2.cpp    includes LV2/juce_LV2_Client.cpp
#     VST3/, LV2/                         the patched copies
#     utility -> the original utility/ folder (the VST3 wrapper's relative includes)

find_program(SWIVEL_PATCH_PROGRAM patch REQUIRED)

# Applies patch files in order to the copies in folder `staging` (paths in the
# patches from that folder); a patch that does not apply stops the
# configuration with its name. `original` names the copied folder in the
# message. Configuring again follows any change of a patch.
#   swivel_apply_juce_patches(<staging> <original> <patches...>)
function(swivel_apply_juce_patches staging original)
  foreach(patch ${ARGN})
    get_filename_component(name "${patch}" NAME)
    execute_process(
      COMMAND "${SWIVEL_PATCH_PROGRAM}" -p1 --forward --batch --silent --no-backup-if-mismatch -i "${patch}"
      WORKING_DIRECTORY "${staging}"
      RESULT_VARIABLE failed
      OUTPUT_VARIABLE output
      ERROR_VARIABLE output)
    if(failed)
      message(FATAL_ERROR "The JUCE patch ${name} does not apply to ${original}:\n${output}")
    endif()
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${patch}")
  endforeach()
endfunction()

function(swivel_use_patched_juce_wrappers)
  get_target_property(modules juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
  set(original "${modules}/juce_audio_plugin_client")
  set(patched "${CMAKE_BINARY_DIR}/juce-patched/juce_audio_plugin_client")
  set(staging "${CMAKE_BINARY_DIR}/juce-patched/staging")
  set(wrappers VST3/juce_VST3_Wrapper.cpp LV2/juce_LV2_Client.cpp)
  file(GLOB patches CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/cmake/juce-patches/*.patch")
  list(SORT patches)

  # Patched in a staging folder, then copied only where the result changed,
  # so that configuring again does not rebuild the wrappers.
  file(REMOVE_RECURSE "${staging}")
  foreach(wrapper ${wrappers})
    get_filename_component(folder "${wrapper}" DIRECTORY)
    file(COPY "${original}/${wrapper}" DESTINATION "${staging}/${folder}")
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${original}/${wrapper}")
  endforeach()

  swivel_apply_juce_patches("${staging}" "${original}" ${patches})

  foreach(wrapper ${wrappers})
    configure_file("${staging}/${wrapper}" "${patched}/${wrapper}" COPYONLY)
  endforeach()
  if(NOT EXISTS "${patched}/utility")
    file(CREATE_LINK "${original}/utility" "${patched}/utility" SYMBOLIC)
  endif()

  foreach(kind VST3 LV2)
    set(entry "${patched}/juce_audio_plugin_client_${kind}.cpp")
    file(GLOB source "${patched}/${kind}/*.cpp")
    get_filename_component(sourceName "${source}" NAME)
    file(CONFIGURE OUTPUT "${entry}"
         CONTENT "// The ${kind} wrapper of JUCE with our patches (cmake/SwivelJucePatches.cmake).\n#include \"${kind}/${sourceName}\"\n")

    get_target_property(sources juce_audio_plugin_client_${kind} INTERFACE_SOURCES)
    list(TRANSFORM sources REPLACE ".*/juce_audio_plugin_client_${kind}\\.cpp$" "${entry}")
    if(NOT "${entry}" IN_LIST sources)
      message(FATAL_ERROR "JUCE's ${kind} wrapper target does not compile juce_audio_plugin_client_${kind}.cpp")
    endif()
    set_property(TARGET juce_audio_plugin_client_${kind} PROPERTY INTERFACE_SOURCES ${sources})
  endforeach()
endfunction()

# JUCE's juce_events module with cmake/juce-patches/juce_events/*.patch applied
# (paths in the patches from the module's folder): the module is copied into
# the build folder, patched there, and the shared code compiles the copy's
# juce_events.cpp (which includes the copy's sources) instead of the original.
# As for the wrappers, only files whose patched text changed are rewritten.
#
#   build/<folder>/juce-patched/juce_events/   the patched copy of the module
function(swivel_use_patched_juce_events)
  get_target_property(modules juce::juce_events INTERFACE_JUCE_MODULE_PATH)
  set(original "${modules}/juce_events")
  set(patched "${CMAKE_BINARY_DIR}/juce-patched/juce_events")
  set(staging "${CMAKE_BINARY_DIR}/juce-patched/staging-juce_events")
  file(GLOB patches CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/cmake/juce-patches/juce_events/*.patch")
  list(SORT patches)

  file(REMOVE_RECURSE "${staging}")
  file(COPY "${original}/" DESTINATION "${staging}")
  swivel_apply_juce_patches("${staging}" "${original}" ${patches})

  file(GLOB_RECURSE files RELATIVE "${staging}" "${staging}/*")
  foreach(file ${files})
    configure_file("${staging}/${file}" "${patched}/${file}" COPYONLY)
  endforeach()

  get_target_property(sources juce_events INTERFACE_SOURCES)
  list(TRANSFORM sources REPLACE "^${original}/juce_events\\.cpp$" "${patched}/juce_events.cpp")
  if(NOT "${patched}/juce_events.cpp" IN_LIST sources)
    message(FATAL_ERROR "JUCE's juce_events target does not compile ${original}/juce_events.cpp")
  endif()
  set_property(TARGET juce_events PROPERTY INTERFACE_SOURCES ${sources})
endfunction()
