#pragma once

#include <vector>

#include "platform/file_system.hpp"

namespace counttab::platform {

// Files through CreateFileW, WriteFile and CloseHandle, one call per request:
// no buffering. The handles given out are
// small numbers standing for the Win32 handles.
class WindowsFileSystem final : public FileSystem {
 public:
  WindowsFileSystem() = default;
  WindowsFileSystem(const WindowsFileSystem&) = delete;
  WindowsFileSystem& operator=(const WindowsFileSystem&) = delete;

  // Normal attributes; others may read the file while it is written. A
  // read-only file, and the file a standard stream writes into, is not
  // replaced (access denied).
  CreateResult create(const std::string& name) override;
  WriteResult write(int handle, std::string_view bytes) override;
  // Never retried: the handle is gone whatever CloseHandle reports.
  ErrorKind close(int handle) override;

 private:
  void* handle_at(int handle) const;

  std::vector<void*> handles_;  // by number; nullptr once closed
};

}  // namespace counttab::platform
