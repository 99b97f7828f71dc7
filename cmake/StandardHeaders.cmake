# The standard headers nearly every source of ours includes, directly or through the engine's
# headers, took a second or more of each compiler run. They are precompiled once (a target
# of their own, with the build's flags) and every library and program built with those flags
# reuses that header; a target with compile options of its own precompiles its own copy.
# Only standard headers are in it, so our own headers are still read as written, and the
# header check compiles each of them on its own after the same standard headers. A source
# whose includes reach only the C library's headers is compiled without it.
option(ORVEX_STANDARD_PCH "Precompile the common standard headers for the libraries and programs" ON)
set(ORVEX_STANDARD_HEADERS algorithm atomic cstdint cstring functional map memory mutex string
  unordered_map utility vector)

# Sources that read the standard headers as text. With g++ 12 a precompiled header loses the
# standard headers' system-header status for the optimiser's warnings, and in these sources
# -O2 then reports -Warray-bounds / -Wstringop-overflow false positives from inside
# <string> (none when the same headers are read as text). Paths from the top of the tree.
set(ORVEX_STANDARD_PCH_SKIP
  Runtime/GfxDevice/metal/FixedFunctionShaderGenMetal.cpp
  Services/Managed/Game/TutorialPopup.cpp
  Services/Managed/Game/VendorStandInSettings.cpp
  Tools/KitPageWriter/KitPageColors.cpp
  Tools/PlayerDataBuilder/BuiltinResourcesWriter.cpp
)

# The list as target_precompile_headers takes it, for C++ sources only (a target's C sources
# get no precompiled header).
function(orvex_standard_header_list out)
  set(list)
  foreach(header ${ORVEX_STANDARD_HEADERS})
    list(APPEND list "$<$<COMPILE_LANGUAGE:CXX>:<${header}$<ANGLE-R>>")
  endforeach()
  set(${out} ${list} PARENT_SCOPE)
endfunction()

# Gives target its own precompiled copy of the standard headers.
function(orvex_standard_headers_own target)
  orvex_standard_header_list(list)
  target_precompile_headers(${target} PRIVATE ${list})
  set_target_properties(${target} PROPERTIES ORVEX_STANDARD_PCH ON)
endfunction()

# Puts every C++ target below the top folder without a precompiled header of its own on the
# standard one (after all targets are defined). libFuzzer builds keep none: clang checks a
# precompiled header's macros against each target's stricter than g++ does.
function(orvex_standard_headers)
  if(ORVEX_FUZZ OR NOT ORVEX_STANDARD_PCH)
    return()
  endif()
  set(owner OrvexStandardHeaders)
  set(skipped)
  set(unit ${CMAKE_BINARY_DIR}/standard-headers/StandardHeaders.cpp)
  file(CONFIGURE OUTPUT ${unit} CONTENT "// The precompiled standard headers are made with this empty source.\n")
  add_library(${owner} OBJECT ${unit})
  orvex_standard_headers_own(${owner})
  # Every target starts with the top folder's options; one that adds its own needs its copy.
  get_target_property(shared_options ${owner} COMPILE_OPTIONS)
  orvex_targets_below(${CMAKE_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(target STREQUAL owner OR NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(pch ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(pch OR reused)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    set(c_sources ${sources})
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(FILTER c_sources INCLUDE REGEX "\\.c$")
    if(NOT sources)
      continue()
    endif()
    # A reused header is looked up for each language a target compiles: one with C sources
    # makes its own (which covers C++ only).
    get_target_property(options ${target} COMPILE_OPTIONS)
    # So does one whose libraries bring compile options (SDL2's -D_REENTRANT would make the
    # compiler pass the shared header over).
    get_target_property(libraries ${target} LINK_LIBRARIES)
    foreach(library ${libraries})
      if(TARGET ${library})
        get_target_property(library_options ${library} INTERFACE_COMPILE_OPTIONS)
        if(library_options)
          list(APPEND options ${library_options})
        endif()
      endif()
    endforeach()
    if(c_sources OR NOT "${options}" STREQUAL "${shared_options}")
      orvex_standard_headers_own(${target})
    else()
      target_precompile_headers(${target} REUSE_FROM ${owner})
      set_target_properties(${target} PROPERTIES ORVEX_STANDARD_PCH ON)
    endif()
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source ${sources})
      if(NOT IS_ABSOLUTE ${source})
        set(source ${source_dir}/${source})
      endif()
      file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${source})
      if(path IN_LIST ORVEX_STANDARD_PCH_SKIP)
        set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES
          SKIP_PRECOMPILE_HEADERS ON)
        list(APPEND skipped ${path})
        continue()
      endif()
      # A source that needs none of the precompiled set compiles faster without it.
      if(EXISTS ${source})
        orvex_includes_only_c_library(${source} plain)
        if(plain)
          set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES
            SKIP_PRECOMPILE_HEADERS ON)
        endif()
      endif()
    endforeach()
  endforeach()
  # A source renamed or removed leaves its entry behind.
  foreach(path ${ORVEX_STANDARD_PCH_SKIP})
    if(NOT path IN_LIST skipped)
      message(WARNING "ORVEX_STANDARD_PCH_SKIP names ${path}, which no target on the standard headers compiles")
    endif()
  endforeach()
endfunction()
