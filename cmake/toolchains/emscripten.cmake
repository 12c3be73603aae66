# The page's build with Debian's Emscripten: its own toolchain file, from where
# em-config says Emscripten lies. Programs built here (the unit suites) run
# under node.
find_program(COUNTTAB_EM_CONFIG em-config REQUIRED)
execute_process(COMMAND ${COUNTTAB_EM_CONFIG} EMSCRIPTEN_ROOT
                OUTPUT_VARIABLE emscripten_root OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

# Before Emscripten's file, which otherwise sets node alone.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(COUNTTAB_NODE NAMES node nodejs REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${COUNTTAB_NODE} --no-experimental-fetch
      CACHE STRING "How this machine runs the build's programs")
endif()

include(${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)
