#include "platform/process_file_system.hpp"

#include "platform/posix/posix_file_system.hpp"

namespace counttab::platform {

FileSystem& process_file_system() {
  // Never destroyed: it holds nothing, and no exit handler is needed for it.
  static PosixFileSystem& file_system = *new PosixFileSystem;
  return file_system;
}

}  // namespace counttab::platform
