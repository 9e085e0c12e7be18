# Compiles through ccache when it is installed (scripts/setup installs it); without it the build
# is the same, only never served from a cache. The settings below apply to this build's
# compiles alone: the precompiled headers are cached only with the sloppiness they need, and a
# cold cache should cost the build little.
option(ORV_CCACHE "Compile through ccache when it is installed" ON)
find_program(ORV_CCACHE_PROGRAM ccache)
find_program(ORV_ENV_PROGRAM env)
mark_as_advanced(ORV_CCACHE_PROGRAM ORV_ENV_PROGRAM)
# A launcher given on the command line wins, unless it is plain ccache: that one gains the
# sloppiness too.
if(ORV_CCACHE AND ORV_CCACHE_PROGRAM AND ORV_ENV_PROGRAM
   AND (NOT CMAKE_CXX_COMPILER_LAUNCHER OR CMAKE_CXX_COMPILER_LAUNCHER MATCHES "(^|/)ccache$"))
  # The machine's own sloppiness, and the two the precompiled headers need.
  execute_process(COMMAND ${ORV_CCACHE_PROGRAM} -k sloppiness
                  OUTPUT_VARIABLE sloppiness OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  string(REGEX REPLACE "[ \t]" "" sloppiness "${sloppiness}")
  string(REPLACE "," ";" sloppiness "${sloppiness}")
  list(APPEND sloppiness pch_defines time_macros)
  list(REMOVE_ITEM sloppiness "")
  list(REMOVE_DUPLICATES sloppiness)
  string(JOIN "," sloppiness ${sloppiness})
  # A miss compiles at once and takes the header list from the compiler (depend mode: no extra
  # preprocessor run), and the hash of a file read before (a precompiled header of 150 MB, read
  # by every unit of its target) is remembered instead of computed again.
  set(ORV_COMPILER_LAUNCHER ${ORV_ENV_PROGRAM} CCACHE_SLOPPINESS=${sloppiness} CCACHE_DEPEND=true
      CCACHE_INODECACHE=true ${ORV_CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${ORV_COMPILER_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ORV_COMPILER_LAUNCHER})
endif()
