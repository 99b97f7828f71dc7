# The picture of docs/architecture.md: our libraries and programs with the links between them,
# from `cmake --graphviz` over this build folder, drawn into docs/architecture.svg by Graphviz.
#   cmake --build <build folder> --target architecture-graph
# Not part of ALL: building and testing need no Graphviz. Included once every target is
# defined; run with -P, the same file draws the picture.

if(CMAKE_SCRIPT_MODE_FILE)
  # -D SOURCE_DIR, BINARY_DIR, DOT, TRED, OUTPUT.
  set(graph ${BINARY_DIR}/architecture-graph/architecture.dot)
  file(REMOVE_RECURSE ${BINARY_DIR}/architecture-graph)
  file(MAKE_DIRECTORY ${BINARY_DIR}/architecture-graph)
  # Configuring again writes the graph; CMakeGraphVizOptions.cmake in the build folder trims it.
  execute_process(COMMAND ${CMAKE_COMMAND} --graphviz=${graph} -S ${SOURCE_DIR} -B ${BINARY_DIR}
    OUTPUT_QUIET RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT EXISTS ${graph})
    message(FATAL_ERROR "cmake --graphviz failed (${status})")
  endif()
  # The legend names kinds of target the picture never shows; docs/architecture.md names the rest.
  file(READ ${graph} text)
  string(REGEX REPLACE "subgraph clusterLegend {[^}]*}" "" text "${text}")
  file(WRITE ${graph} "${text}")
  # A library reaches what its links reach: only the links no longer path implies are drawn.
  execute_process(COMMAND ${TRED} ${graph} OUTPUT_FILE ${graph}.reduced RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "tred failed (${status})")
  endif()
  get_filename_component(folder ${OUTPUT} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  execute_process(COMMAND ${DOT} -Granksep=0.5 -Gnodesep=0.15 -Tsvg ${graph}.reduced -o ${OUTPUT}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dot failed (${status})")
  endif()
  message(STATUS "Wrote ${OUTPUT}")
  return()
endif()

# Everything the test and benchmark folders define stays out of the picture.
set(ORVEX_GRAPH_IGNORED)
get_property(ORVEX_GRAPH_FOLDERS DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
foreach(folder ${ORVEX_GRAPH_FOLDERS})
  if(folder MATCHES "^${CMAKE_SOURCE_DIR}/(tests|bench)(/|$)")
    orvex_targets_below(${folder} found)
    foreach(target ${found})
      list(APPEND ORVEX_GRAPH_IGNORED "^${target}$")
    endforeach()
  endif()
endforeach()
# cmake --graphviz reads its options from the build folder. Object libraries (the precompiled
# headers' and the header check's) and system libraries are left out too.
list(JOIN ORVEX_GRAPH_IGNORED "\" \"" ORVEX_GRAPH_IGNORED)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/CMakeGraphVizOptions.cmake CONTENT [[
set(GRAPHVIZ_GRAPH_NAME "Orvex")
set(GRAPHVIZ_EXECUTABLES TRUE)
set(GRAPHVIZ_STATIC_LIBS TRUE)
set(GRAPHVIZ_INTERFACE_LIBS TRUE)
set(GRAPHVIZ_OBJECT_LIBS FALSE)
set(GRAPHVIZ_SHARED_LIBS FALSE)
set(GRAPHVIZ_MODULE_LIBS FALSE)
set(GRAPHVIZ_UNKNOWN_LIBS FALSE)
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_CUSTOM_TARGETS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS "@ORVEX_GRAPH_IGNORED@")
]] @ONLY)

find_program(ORVEX_DOT dot)
find_program(ORVEX_TRED tred)
if(ORVEX_DOT AND ORVEX_TRED)
  add_custom_target(architecture-graph
    COMMAND ${CMAKE_COMMAND} -D SOURCE_DIR=${CMAKE_SOURCE_DIR} -D BINARY_DIR=${CMAKE_BINARY_DIR}
      -D DOT=${ORVEX_DOT} -D TRED=${ORVEX_TRED} -D OUTPUT=${CMAKE_SOURCE_DIR}/docs/architecture.svg
      -P ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Drawing docs/architecture.svg" VERBATIM)
else()
  add_custom_target(architecture-graph
    COMMAND ${CMAKE_COMMAND} -E echo "architecture-graph needs Graphviz (dot, tred): scripts/install-deps.sh"
    COMMAND ${CMAKE_COMMAND} -E false VERBATIM)
endif()
