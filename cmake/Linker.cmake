# LLVM's linker where the compiler can use it: the test programs and the program itself link in
# about a second each instead of a quarter of a minute with the system's default linker, and the
# links are what a build waits for at its end.
include(CheckLinkerFlag)
option(ORV_USE_LLD "Link with lld when the compiler accepts it" ON)
if(ORV_USE_LLD)
  check_linker_flag(CXX "-fuse-ld=lld" ORV_LINKER_LLD_WORKS)
  if(ORV_LINKER_LLD_WORKS)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
