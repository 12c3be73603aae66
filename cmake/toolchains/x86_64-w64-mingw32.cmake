# Cross build for 64-bit Windows with Debian's mingw-w64 (the POSIX-threads
# variant, which std::thread and the C++20 library need). Programs built here
# run under wine.
set(CMAKE_SYSTEM_NAME Windows)
# long double is the x87 format there: the machine's own extended arithmetic serves.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

include(${CMAKE_CURRENT_LIST_DIR}/target_root.cmake)
counttab_target_root(COUNTTAB_TARGET_ROOT ${CMAKE_C_COMPILER} libkernel32.a)
set(CMAKE_FIND_ROOT_PATH ${COUNTTAB_TARGET_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program stands alone: no libstdc++, libgcc or winpthread DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test programs, and GoogleTest's discovery of their cases, run under wine;
# cached, so that tools/ runs a build's programs as its tests do.
find_program(COUNTTAB_WINE NAMES wine wine64)
if(COUNTTAB_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${COUNTTAB_WINE}
      CACHE STRING "How this machine runs the build's programs")
endif()
