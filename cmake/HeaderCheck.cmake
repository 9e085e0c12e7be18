# Every header compiles on its own: for each header a translation unit that includes nothing
# but that header (twice, so a missing include guard shows too) is compiled with the include
# paths and libraries of the target the header belongs to. Nothing links these objects; they
# exist to fail the build, so they carry no debug information. They never get the target's
# precompiled headers (those are private to it): a header that leans on what another included
# first must fail here. Each unit depends on its header's text alone, so a compiler cache
# serves it again until that header or one it includes changes.
function(orv_check_headers target)
  set(headers ${ARGN})
  set(units)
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
    list(APPEND units ${unit})
  endforeach()
  if(units)
    add_library(${target}_headers OBJECT ${units})
    set_target_properties(${target}_headers PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_compile_options(${target}_headers PRIVATE -g0)
    target_link_libraries(${target}_headers PRIVATE ${target})
  endif()
endfunction()
