# Every header compiles on its own: for each header a translation unit that includes nothing
# but that header (twice, so a missing include guard shows too) is compiled with the include
# paths and libraries of the target the header belongs to. Nothing links these objects; they
# exist to fail the build, so they carry no debug information. They never get the target's
# precompiled headers (those are private to it): a header that leans on what another included
# first must fail here. Each unit depends on its header's text alone, so a compiler cache
# serves it again until that header or one it includes changes.
#
# What a unit parses is mostly the header its header includes first. Headers that open with the
# same one (an `#include` line straight after `#pragma once`) are compiled together with that
# one header precompiled: the compiler starts from the state the header's own
# first line would leave, so nothing before the header is added and the check is the same.
set(ORV_HEADER_CHECK_GROUP 5 CACHE STRING
    "Headers that must open with the same include before it is precompiled for them")
mark_as_advanced(ORV_HEADER_CHECK_GROUP)

function(orv_check_headers target)
  set(headers ${ARGN})
  set(plain)
  set(openers)
  foreach(h IN LISTS headers)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${h})
    string(MAKE_C_IDENTIFIER "${rel}" id)
    set(unit ${CMAKE_BINARY_DIR}/header_check/${target}/${id}.cpp)
    set(text "#include \"${rel}\"\n#include \"${rel}\"\n")
    if(EXISTS ${unit})
      file(READ ${unit} old)
    else()
      set(old "")
    endif()
    if(NOT old STREQUAL text)
      file(WRITE ${unit} "${text}")
    endif()
    # The header's opening: `#pragma once`, blank lines, then its first include, nothing else.
    file(READ ${h} head LIMIT 512)
    if(ORV_PRECOMPILED_HEADERS AND head MATCHES "^#pragma once\n+#include ([<\"])([A-Za-z0-9_./]+)[>\"]\n")
      # A header of this project opens by its full path, which names the same file.
      if(CMAKE_MATCH_1 STREQUAL "<")
        set(opener <${CMAKE_MATCH_2}>)
      else()
        set(opener ${CMAKE_SOURCE_DIR}/src/${CMAKE_MATCH_2})
      endif()
      string(MAKE_C_IDENTIFIER "${CMAKE_MATCH_2}" key)
      if(NOT key IN_LIST openers)
        list(APPEND openers ${key})
        set(opener_${key} ${opener})
        set(units_${key})
      endif()
      list(APPEND units_${key} ${unit})
    else()
      list(APPEND plain ${unit})
    endif()
  endforeach()
  set(groups)
  foreach(key IN LISTS openers)
    list(LENGTH units_${key} n)
    if(n LESS ORV_HEADER_CHECK_GROUP)
      list(APPEND plain ${units_${key}})
    else()
      orv_header_check_units(${target} ${target}_headers_${key} ${units_${key}})
      target_precompile_headers(${target}_headers_${key} PRIVATE ${opener_${key}})
      list(APPEND groups ${target}_headers_${key})
    endif()
  endforeach()
  if(plain)
    orv_header_check_units(${target} ${target}_headers_plain ${plain})
    list(APPEND groups ${target}_headers_plain)
  endif()
  # One name builds the whole check of the target.
  if(groups)
    add_custom_target(${target}_headers)
    add_dependencies(${target}_headers ${groups})
  endif()
endfunction()

function(orv_header_check_units target name)
  add_library(${name} OBJECT ${ARGN})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_compile_options(${name} PRIVATE -g0)
  target_link_libraries(${name} PRIVATE ${target})
endfunction()
