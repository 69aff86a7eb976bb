# Executables that load the built VST3 and LV2 bundles through JUCE's own
# hosting classes, as a host does: the hosting definitions, the bundles'
# paths and the LV2 URI they open, JUCE's module sources, and the bundles
# built before the host.
include_guard(GLOBAL)

function(swivel_host_built_plugins target)
  target_compile_definitions(${target} PRIVATE
    JUCE_PLUGINHOST_VST3=1
    JUCE_PLUGINHOST_LV2=1
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    SWIVEL_LV2_URI="${SWIVEL_LV2_URI}"
    SWIVEL_VST3_BUNDLE="$<GENEX_EVAL:$<TARGET_PROPERTY:Swivel_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>"
    SWIVEL_LV2_BUNDLE="$<GENEX_EVAL:$<TARGET_PROPERTY:Swivel_LV2,JUCE_PLUGIN_ARTEFACT_FILE>>")
  target_include_directories(${target} SYSTEM PRIVATE ${swivel_juce_module_path})
  target_link_libraries(${target} PRIVATE juce::juce_audio_processors)
  add_dependencies(${target} Swivel_VST3 Swivel_LV2)
endfunction()
