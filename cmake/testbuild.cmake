# How the executables of the test command (tests and corpus replays) are built.
include_guard(GLOBAL)
include(CheckLinkerFlag)

# They are linked by gold where the toolchain has it: with their debug
# information it takes about a third of the processor time of the default linker.
check_linker_flag(CXX "-fuse-ld=gold" STAVEX_HAVE_GOLD_LINKER)

function(stavex_quick_link target)
  if(STAVEX_HAVE_GOLD_LINKER)
    target_link_options(${target} PRIVATE -fuse-ld=gold)
  endif()
endfunction()
