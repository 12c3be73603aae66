/*
 * Gives every caller one PosixFileSystem for the run, built on the first call.
 */
#include "platform/process_file_system.hpp"

#include "platform/posix/posix_file_system.hpp"

namespace counttab::platform {

FileSystem& process_file_system() {
  static PosixFileSystem file_system;
  return file_system;
}

}  // namespace counttab::platform
