# qx_add_plugin(<target> SOURCES <files...> [LIBRARIES <libs...>] [OUTPUT_DIR <dir>])
#
# A plug-in is one shared library that exports only EntryPointFunc and its
# PiPL record. Everything else, including the framework compiled into it,
# stays hidden, so several plug-ins loaded in one process never share a
# registry, a render target or any other static.
function(qx_add_plugin target)
  cmake_parse_arguments(ARG "" "OUTPUT_DIR" "SOURCES;LIBRARIES" ${ARGN})
  if(NOT ARG_OUTPUT_DIR)
    set(ARG_OUTPUT_DIR ${QX_PLUGIN_DIR})
  endif()
  add_library(${target} MODULE ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE qx::framework ${ARG_LIBRARIES})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${target}
    LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/plugin_exports.map)
  target_link_options(${target} PRIVATE
    -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/plugin_exports.map
    -Wl,--exclude-libs,ALL
    -Wl,--no-undefined)
  set_property(GLOBAL APPEND PROPERTY QX_PLUGIN_TARGETS ${target})
endfunction()

# qx_add_effect(<target> SOURCES <files...> [LIBRARIES <libs...>])
#
# An effect's own code (renderer, shaders, parameters, commands) as a static
# library: the plug-in that carries it links it, and so can a test that
# checks its CPU parts directly. Hidden like the framework, for the same
# reason.
function(qx_add_effect target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_link_libraries(${target} PUBLIC qx::framework ${ARG_LIBRARIES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
endfunction()
