# Test programs compile their test files in groups: a unit of several files of one folder parses
# the shared headers and emits the code they share once instead of once per file. Units of about
# two dozen files took 45% less processor time than units of six; a changed file recompiles its
# unit in a quarter of a minute.
#
# A file's unit follows from its folder and its own name alone. The files of each top folder of
# tests/ (those of its "gui" folders apart) are spread over a power of two of units, about
# ORV_UNITY_FILES files each, by a hash of the file's path. A new test file thus joins one unit and
# moves no other file; when a folder grows past the next power of two its units split in two, so
# files that were apart never come together.
#
# Files of one unit share one translation unit: two file-local helpers of the same name in it
# clash. Rename one, or name the file in the list given to orv_unity_test_groups (SKIP), which
# compiles it alone.
option(ORV_UNITY_TESTS "Compile the test files in groups per folder" ON)
set(ORV_UNITY_FILES 24 CACHE STRING "About how many test files go into one unit")

# The folder a test file is grouped in: the top folder under `base`, with "_gui" for the windows'
# tests.
function(orv_unity_folder base file out)
  file(RELATIVE_PATH rel ${base} ${file})
  string(REGEX REPLACE "/.*" "" top ${rel})
  if(rel MATCHES "(^|/)gui/")
    string(APPEND top "_gui")
  endif()
  string(MAKE_C_IDENTIFIER "${top}" id)
  set(${out} ${id} PARENT_SCOPE)
endfunction()

# orv_unity_test_groups(target BASE dir FILES f... [SKIP f...])
function(orv_unity_test_groups target)
  cmake_parse_arguments(ARG "" "BASE" "FILES;SKIP" ${ARGN})
  if(NOT ORV_UNITY_TESTS)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # A test of a fixture kept file-local is fine in its own file; included into a unit, the
  # compiler takes the file for a header and warns, wrongly here.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  # The files of each folder, counted first.
  foreach(f IN LISTS ARG_FILES)
    orv_unity_folder(${ARG_BASE} ${f} id)
    if(NOT DEFINED count_${id})
      set(count_${id} 0)
    endif()
    math(EXPR count_${id} "${count_${id}} + 1")
  endforeach()
  foreach(f IN LISTS ARG_FILES)
    file(RELATIVE_PATH rel ${ARG_BASE} ${f})
    if(rel IN_LIST ARG_SKIP)
      set_source_files_properties(${f} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      continue()
    endif()
    orv_unity_folder(${ARG_BASE} ${f} id)
    # The smallest power of two of units that keeps them near ORV_UNITY_FILES files.
    set(units 1)
    while(units LESS 64)
      math(EXPR per_unit "${units} * ${ORV_UNITY_FILES}")
      if(count_${id} LESS_EQUAL per_unit)
        break()
      endif()
      math(EXPR units "${units} * 2")
    endwhile()
    string(MD5 hash "${rel}")
    string(SUBSTRING ${hash} 0 6 hash)
    math(EXPR unit "0x${hash} % ${units}")
    set_source_files_properties(${f} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${id}_${unit}")
  endforeach()
endfunction()
