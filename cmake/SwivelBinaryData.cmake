# Files compiled into a static library as byte arrays, without JUCE, in the
# form of JUCE's binary data: in the namespace <ns>, for each file a
# `const char* <name>` and `const int <name>Size`, where <name> is the file
# name with every character other than a letter or digit replaced by "_";
# the tables namedResourceList and originalFilenames in the order given,
# namedResourceListSize, getNamedResource (nullptr and size 0 for an unknown
# name) and getNamedResourceOriginalFilename.
#   swivel_add_binary_data(<target> NAMESPACE <ns> HEADER <header name> SOURCES <files...>)
# The header is found as "<header name>" by whatever links <target>. The
# sources are written again when a file changes.
set(SWIVEL_BINARY_DATA_WRITER ${CMAKE_CURRENT_LIST_DIR}/SwivelBinaryDataWriter.cmake)

function(swivel_add_binary_data target)
  cmake_parse_arguments(B "" "NAMESPACE;HEADER" "SOURCES" ${ARGN})
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(header ${folder}/${B_HEADER})
  set(source ${folder}/${target}.cpp)
  string(REPLACE ";" "|" files "${B_SOURCES}")
  add_custom_command(OUTPUT ${header} ${source}
    COMMAND ${CMAKE_COMMAND} -DNAMESPACE=${B_NAMESPACE} -DHEADER=${header} -DSOURCE=${source} -DFILES=${files}
            -P ${SWIVEL_BINARY_DATA_WRITER}
    DEPENDS ${B_SOURCES} ${SWIVEL_BINARY_DATA_WRITER}
    COMMENT "Compiling the bytes of ${target}"
    VERBATIM)
  add_library(${target} STATIC ${source} ${header})
  target_include_directories(${target} INTERFACE ${folder})
  target_link_libraries(${target} PRIVATE swivel_options)
endfunction()
