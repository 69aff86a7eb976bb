# The plug-in: JUCE's shared-code target `Swivel` and its format wrappers.
#
# Everything of ours that needs JUCE (processor, model, GUI) is compiled with
# `swivel_juce_config` (JUCE's include paths, definitions and options, as the
# shared code has them) and its objects go into the shared-code target (see
# swivel_library in SwivelLayers.cmake). Test executables of that code link
# `swivel_juce_usage`, which carries the shared code itself as well.

find_package(JUCE CONFIG REQUIRED)

# Links the JUCE module objects that the shared code of build folder `folder`
# compiled, and compiles none of those sources here. The folder must be of the
# same source tree and build type, and built.
function(swivel_take_juce_modules_from folder)
  set(cache "${folder}/CMakeCache.txt")
  if(NOT EXISTS "${cache}")
    message(FATAL_ERROR "SWIVEL_JUCE_MODULES_FROM: ${folder} is not a build folder")
  endif()
  load_cache("${folder}" READ_WITH_PREFIX from_ CMAKE_HOME_DIRECTORY CMAKE_BUILD_TYPE)
  if(NOT from_CMAKE_HOME_DIRECTORY STREQUAL PROJECT_SOURCE_DIR OR NOT from_CMAKE_BUILD_TYPE STREQUAL CMAKE_BUILD_TYPE)
    message(FATAL_ERROR "SWIVEL_JUCE_MODULES_FROM: ${folder} is not a ${CMAKE_BUILD_TYPE} build of ${PROJECT_SOURCE_DIR}")
  endif()
  # NDEBUG decides JUCE's debug members, so it must agree as well.
  string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
  load_cache("${folder}" READ_WITH_PREFIX from_ CMAKE_CXX_FLAGS_${config})
  string(REGEX MATCH "-DNDEBUG" fromNDEBUG "${from_CMAKE_CXX_FLAGS_${config}}")
  string(REGEX MATCH "-DNDEBUG" ownNDEBUG "${CMAKE_CXX_FLAGS_${config}}")
  if(NOT fromNDEBUG STREQUAL ownNDEBUG)
    message(FATAL_ERROR "SWIVEL_JUCE_MODULES_FROM: ${folder} and this build differ in -DNDEBUG")
  endif()

  set(objectFolder "${folder}/src/CMakeFiles/Swivel.dir")
  string(REGEX REPLACE "^/" "" modulePath "${swivel_juce_module_path}")
  file(GLOB_RECURSE objects RELATIVE "${objectFolder}" "${objectFolder}/${modulePath}/*.o")
  if(NOT objects)
    message(FATAL_ERROR "SWIVEL_JUCE_MODULES_FROM: ${folder} has no compiled JUCE modules; build it first")
  endif()
  foreach(object ${objects})
    string(REGEX REPLACE "\\.o$" "" source "/${object}")
    set_source_files_properties("${source}" PROPERTIES HEADER_FILE_ONLY ON)
    set_source_files_properties("${objectFolder}/${object}" PROPERTIES EXTERNAL_OBJECT ON GENERATED ON)
    target_sources(Swivel PRIVATE "${objectFolder}/${object}")
  endforeach()
endfunction()

# The format targets compile our patched copies of JUCE's VST3 and LV2 wrappers,
# and the shared code our patched copy of JUCE's juce_events module.
include(SwivelJucePatches)
swivel_use_patched_juce_wrappers()
swivel_use_patched_juce_events()

set(SWIVEL_FORMATS VST3 LV2 Standalone)
if(APPLE)
  list(APPEND SWIVEL_FORMATS AU)
endif()

set(SWIVEL_LV2_URI "${SWIVEL_PRODUCT_URL}/lv2" CACHE INTERNAL "URI of the LV2 plug-in")

juce_add_plugin(Swivel
  COMPANY_NAME "Lyrmont"
  # The bundles' maintainer: hosts show the homepage and the address.
  COMPANY_WEBSITE "${SWIVEL_PRODUCT_URL}"
  COMPANY_EMAIL "mailto:support@swivel-audio.example"
  PRODUCT_NAME "Swivel"
  VERSION ${PROJECT_VERSION}
  PLUGIN_MANUFACTURER_CODE Lyrm
  PLUGIN_CODE RQ4M
  FORMATS ${SWIVEL_FORMATS}
  IS_SYNTH FALSE
  NEEDS_MIDI_INPUT TRUE
  NEEDS_MIDI_OUTPUT FALSE
  IS_MIDI_EFFECT FALSE
  EDITOR_WANTS_KEYBOARD_FOCUS TRUE
  VST3_CATEGORIES Fx Spatial
  AU_MAIN_TYPE kAudioUnitType_Effect
  LV2URI ${SWIVEL_LV2_URI}
  COPY_PLUGIN_AFTER_BUILD FALSE)

target_compile_definitions(Swivel
  PUBLIC
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    # Debian's JUCE defines a relative fallback URI before reading the
    # generated defines; hosts need the absolute one.
    JucePlugin_LV2URI="${SWIVEL_LV2_URI}")

# The LV2 class hosts file the plug-in under, as VST3_CATEGORIES does for VST3
# (cmake/juce-patches/04-lv2-plugin-class.patch); the LV2 wrapper writes it.
target_compile_definitions(Swivel_LV2 PRIVATE JucePlugin_LV2PluginClass="lv2:SpatialPlugin , lv2:Plugin")

# The optimisation level is the build type's (CMAKE_CXX_FLAGS_<CONFIG>), as for
# every other target: JUCE's recommended flags would append -O3 to it, also in
# the sanitizer builds that ask for a lower level.
target_link_libraries(Swivel
  PRIVATE
    juce::juce_audio_utils
    juce::juce_audio_processors
    juce::juce_gui_extra
    juce::juce_opengl)

target_compile_options(Swivel PRIVATE -ffp-contract=off)

# JUCE's headers are not ours: include them as system headers so that their
# own warnings do not drown ours.
get_target_property(swivel_juce_module_path juce::juce_core INTERFACE_JUCE_MODULE_PATH)
set(swivel_juce_module_path ${swivel_juce_module_path} CACHE INTERNAL "JUCE module folder")
target_include_directories(Swivel SYSTEM PUBLIC ${swivel_juce_module_path})

# JUCE's module sources compiled in another build folder of this tree
# (SWIVEL_JUCE_MODULES_FROM): the sanitizer builds take the Release build's
# instead of compiling their own. No build instruments JUCE's modules (only
# our own sources take the sanitizers), and every build of the same type
# compiles them with the same definitions; only the optimisation level
# differs, and the sanitizers' checks of our code do not depend on it.
set(SWIVEL_JUCE_MODULES_FROM "" CACHE PATH
  "A built build folder of this source tree whose compiled JUCE modules the shared code takes")
if(SWIVEL_JUCE_MODULES_FROM)
  swivel_take_juce_modules_from("${SWIVEL_JUCE_MODULES_FROM}")
endif()

# Compiling like the shared code, without linking it (the shared code takes
# the objects, so it cannot also be their dependency).
add_library(swivel_juce_config INTERFACE)
target_include_directories(swivel_juce_config SYSTEM INTERFACE $<TARGET_PROPERTY:Swivel,INCLUDE_DIRECTORIES>)
target_compile_definitions(swivel_juce_config INTERFACE $<TARGET_PROPERTY:Swivel,COMPILE_DEFINITIONS>)
target_compile_options(swivel_juce_config INTERFACE $<TARGET_PROPERTY:Swivel,COMPILE_OPTIONS>)

swivel_add_juce_objects_pch()

add_library(swivel_juce_usage INTERFACE)
target_link_libraries(swivel_juce_usage INTERFACE Swivel swivel_juce_config)

# The format wrappers (VST3, LV2, Standalone) are built unless
# SWIVEL_BUILD_FORMATS is off (the sanitizer build tests the shared code only).
if(NOT SWIVEL_BUILD_FORMATS)
  foreach(kind ${SWIVEL_FORMATS} All)
    if(TARGET Swivel_${kind})
      set_target_properties(Swivel_${kind} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    endif()
  endforeach()
endif()
