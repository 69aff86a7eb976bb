# One library per folder of src/, and layers the build enforces.
#
# A folder's headers are reachable only through its include view: a folder in
# the build tree that holds one link, named like the source folder
# ("dsp/buffers"), to that source folder. A library publishes its own view to
# the targets that link it, and nothing else. So a file sees the headers of
# its own folder and of the folders its library links; an include that runs
# the wrong way, from a lower layer to a higher one, names a header that is
# not on its include path, and the build fails.
#
# A folder's view shows its sub-folders too; a sub-folder that is a library of
# its own also has a view of its own, under the same path, so a header keeps
# one name wherever it is reached from.

# Publishes the include view of `folder` (relative to src/) on `target`.
function(swivel_include_view target folder)
  string(REPLACE "/" "+" viewName "${folder}")
  set(view "${PROJECT_BINARY_DIR}/include-views/${viewName}")
  set(link "${view}/${folder}")
  if(NOT IS_SYMLINK "${link}")
    get_filename_component(parent "${link}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${folder}" "${link}" SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${view}")
  else()
    target_include_directories(${target} PUBLIC "${view}")
  endif()
endfunction()

# The library of one folder of src/.
#   swivel_library(<name> FOLDER <folder>
#                  [SOURCES <plain C++ sources...>]
#                  [JUCE_SOURCES <sources that need JUCE...>]
#                  [PUBLIC <targets...>] [PRIVATE <targets...>])
#
# <name> holds the plain sources (a static library; an interface library when
# there are none) and publishes the folder's view and the PUBLIC targets.
# Sources that need JUCE are compiled as objects of <name>_juce, with JUCE's
# include paths, definitions and options, and go into the plug-in's shared
# code (target Swivel); they are left out when the plug-in is not built.
# Tests of JUCE code link <name> and swivel_juce_usage.
function(swivel_library name)
  cmake_parse_arguments(L "" "FOLDER" "SOURCES;JUCE_SOURCES;PUBLIC;PRIVATE" ${ARGN})
  if(L_SOURCES)
    add_library(${name} STATIC ${L_SOURCES})
    target_link_libraries(${name} PUBLIC ${L_PUBLIC} PRIVATE ${L_PRIVATE} swivel_options)
    swivel_unity_build(${name} ${SWIVEL_UNITY_LIBRARY_BATCH})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${L_PUBLIC})
  endif()
  swivel_include_view(${name} ${L_FOLDER})

  if(L_JUCE_SOURCES AND SWIVEL_BUILD_PLUGIN)
    add_library(${name}_juce OBJECT ${L_JUCE_SOURCES})
    target_link_libraries(${name}_juce PRIVATE ${name} ${L_PRIVATE} swivel_juce_config swivel_options)
    swivel_reuse_precompiled_headers(${name}_juce swivel_pch_juce_objects)
    swivel_unity_build(${name}_juce ${SWIVEL_UNITY_JUCE_BATCH})
    target_sources(Swivel PRIVATE $<TARGET_OBJECTS:${name}_juce>)
    # The archives of the folder's other sources go to whatever links the
    # shared code, without their include paths: the shared code's own sources
    # are JUCE's.
    foreach(dependency ${name} ${L_PRIVATE})
      set_property(TARGET Swivel APPEND PROPERTY INTERFACE_LINK_LIBRARIES $<LINK_ONLY:${dependency}>)
    endforeach()
  endif()
endfunction()
