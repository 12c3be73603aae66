/*
 * Hands every caller the one WindowsFileSystem, created on first use.
 */
#include "platform/process_file_system.hpp"

#include "platform/windows/windows_file_system.hpp"

namespace counttab::platform {

FileSystem& process_file_system() {
  static WindowsFileSystem file_system;
  return file_system;
}

}  // namespace counttab::platform
