# Unity builds of the test suites: each suite's sources are compiled in groups, one compiler
# run per group, so the engine headers a test source pulls in are read (and their inline code
# compiled) once per group instead of once per source. Only targets on the test suites'
# precompiled header are grouped: their sources never counted for the header check (the
# precompiled header comes first), so grouping them takes nothing from it.

# Off by default until every suite's groups have been compiled once: a name one source's
# headers declare and another source of its group declares again (seen in three groups of
# the first 150) is not yet seen by the grouping.
option(ORVEX_UNITY_BUILD "Compile the test suites' sources in groups (unity builds)" OFF)
set(ORVEX_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity group")

# A source stays out of the groups when it sets flags of its own (CMake builds those alone)
# or is generated.
function(orvex_unity_groupable target source out)
  set(${out} FALSE PARENT_SCOPE)
  if(NOT source MATCHES "\\.cpp$" OR source MATCHES "\\$<")
    return()
  endif()
  foreach(property SKIP_UNITY_BUILD_INCLUSION COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS
      INCLUDE_DIRECTORIES GENERATED)
    get_source_file_property(value ${source} TARGET_DIRECTORY ${target} ${property})
    if(value)
      return()
    endif()
  endforeach()
  set(${out} TRUE PARENT_SCOPE)
endfunction()

# The names a source declares at the start of a line (its file-local helpers, constants,
# classes, using-declarations and macros, and, harmlessly, others): two sources that share
# one are not grouped, so a test's helper named like another test's stays apart from it.
# directive_out tells whether the source has a using-directive at the start of a line: what
# it brings in reaches every source after it in the group, so such a source ends its group.
function(orvex_unity_file_names source out directive_out)
  file(READ ${source} text)
  # List separators and brackets would split the lines: made into characters read below.
  string(REPLACE ";" "@" text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(names)
  set(directive FALSE)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[A-Za-z_#:(]")
      continue()
    endif()
    set(name "")
    if(line MATCHES "^using[ \t]+namespace")
      set(directive TRUE)
    endif()
    if(line MATCHES "^#[ \t]*define[ \t]+([A-Za-z_][A-Za-z0-9_]*)")
      set(name ${CMAKE_MATCH_1})
    elseif(line MATCHES "^(#|namespace|using[ \t]+namespace|extern|template|typedef|static_assert|TEST|TYPED_TEST|INSTANTIATE_|REGISTER_TYPED_|GTEST_)")
    elseif(line MATCHES "^[A-Z][A-Z0-9_]*[ \t]*\\([ \t]*([A-Za-z_][A-Za-z0-9_]*)")
      set(name ${CMAKE_MATCH_1})
    elseif(line MATCHES "(^|[ \t])(class|struct|union|enum)[ \t]+((class|struct)[ \t]+)?(alignas[ \t]*\\([^)]*\\)[ \t]*)?(\\(\\([^)]*\\)\\)[ \t]*)?([A-Za-z_][A-Za-z0-9_]*)")
      set(name ${CMAKE_MATCH_7})
    elseif(line MATCHES "([A-Za-z_][A-Za-z0-9_]*)[ \t]*[(=@{]")
      set(name ${CMAKE_MATCH_1})
    endif()
    if(name)
      list(APPEND names ${name})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
  set(${directive_out} ${directive} PARENT_SCOPE)
endfunction()

# Groups the sources of every target that reuses pch_target's precompiled header (after all
# targets are defined): each source joins the first open group that declares none of its
# names (a group keeps the target's order of sources); a group closes when full or after a
# source with a using-directive. A source with SKIP_UNITY_BUILD_INCLUSION is compiled on its
# own.
function(orvex_unity_builds pch_target)
  if(NOT ORVEX_UNITY_BUILD)
    return()
  endif()
  orvex_targets_below(${CMAKE_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(NOT reused STREQUAL pch_target)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(members)
    foreach(source ${sources})
      if(NOT source MATCHES "\\$<" AND NOT IS_ABSOLUTE ${source})
        set(source ${source_dir}/${source})
      endif()
      orvex_unity_groupable(${target} ${source} groupable)
      if(NOT groupable)
        continue()
      endif()
      # A source two targets of one folder share keeps the first one's group.
      get_source_file_property(group ${source} TARGET_DIRECTORY ${target} UNITY_GROUP)
      if(group)
        continue()
      endif()
      list(APPEND members ${source})
    endforeach()
    list(LENGTH members count)
    if(count LESS 2)
      continue()
    endif()
    set(groups 0)
    set(open)
    foreach(source ${members})
      orvex_unity_file_names(${source} names directive)
      set(chosen "")
      foreach(group ${open})
        set(clash FALSE)
        foreach(name ${names})
          if(name IN_LIST names_${group})
            set(clash TRUE)
            break()
          endif()
        endforeach()
        if(NOT clash)
          set(chosen ${group})
          break()
        endif()
      endforeach()
      if(chosen STREQUAL "")
        set(chosen ${groups})
        math(EXPR groups "${groups} + 1")
        set(names_${chosen})
        set(size_${chosen} 0)
        list(APPEND open ${chosen})
      endif()
      list(APPEND names_${chosen} ${names})
      math(EXPR size_${chosen} "${size_${chosen}} + 1")
      if(directive OR size_${chosen} EQUAL ORVEX_UNITY_BATCH_SIZE)
        list(REMOVE_ITEM open ${chosen})
      endif()
      set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES
        UNITY_GROUP ${target}_${chosen})
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    # A source after the first of its group is an included file to the compiler, which then
    # warns of every class of it that uses its own file-local types (the header check still
    # compiles every header on its own with the warning on).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endforeach()
endfunction()
