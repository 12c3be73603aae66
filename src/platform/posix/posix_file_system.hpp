#pragma once

#include "platform/file_system.hpp"

namespace counttab::platform {

// Files through the POSIX calls, one call per request: no buffering.
class PosixFileSystem final : public FileSystem {
 public:
  // Follows symbolic links (in a shared sticky directory only trusted ones);
  // never waits for a FIFO's reader; a new file gets mode 0666 less the umask. An
  // existing file whose mode lets no one write is refused (access denied) before
  // it is cut, also for the superuser.
  CreateResult create(const std::string& name) override;
  // A signal that interrupts the write before any byte is written restarts it;
  // once bytes are written the count is returned as it is.
  WriteResult write(int handle, std::string_view bytes) override;
  // Never retried: the descriptor is gone whatever close reports.
  ErrorKind close(int handle) override;
};

}  // namespace counttab::platform
