# counttab_target_root(<variable> <compiler> <library>): the root of the
# target's C library for a Debian cross compiler (its lib/ holds <library>),
# as the compiler itself finds it; cached in <variable>.
function(counttab_target_root variable compiler library)
  if(${variable})
    return()
  endif()
  execute_process(COMMAND ${compiler} -print-file-name=${library}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  # A bare name back means the compiler has no such library.
  if(NOT IS_ABSOLUTE "${found}")
    message(FATAL_ERROR "${compiler} finds no ${library}: is the target's C library installed?")
  endif()
  get_filename_component(found "${found}" REALPATH)
  get_filename_component(lib "${found}" DIRECTORY)
  get_filename_component(root "${lib}" DIRECTORY)
  set(${variable} "${root}" CACHE PATH "The root of the target's C library (<root>/lib)")
endfunction()
