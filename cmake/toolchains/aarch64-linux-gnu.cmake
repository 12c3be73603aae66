# Cross build for 64-bit Arm with Debian's cross compiler; programs run under
# qemu-user with the Arm C library of the cross toolchain.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

include(${CMAKE_CURRENT_LIST_DIR}/target_root.cmake)
counttab_target_root(COUNTTAB_TARGET_ROOT ${CMAKE_C_COMPILER} libc.so.6)
set(CMAKE_FIND_ROOT_PATH ${COUNTTAB_TARGET_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Cached, so that tools/ runs a build's programs as its tests do. The target's
# own dynamic loader is started with the target's libraries, rather than
# qemu's -L, which also turns every absolute path the program opens ("/" among
# them) into one under the target's root.
set(CMAKE_CROSSCOMPILING_EMULATOR
    qemu-aarch64 ${COUNTTAB_TARGET_ROOT}/lib/ld-linux-aarch64.so.1
    --library-path ${COUNTTAB_TARGET_ROOT}/lib
    CACHE STRING "How this machine runs the build's programs")
