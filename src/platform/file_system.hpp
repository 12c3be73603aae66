#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace counttab::platform {

// Errors are the operating system's own codes (errno values on POSIX,
// GetLastError() codes on Windows); 0 means success.
struct CreateResult {
  int handle = -1;
  int error = 0;
};

struct WriteResult {
  std::size_t written = 0;
  int error = 0;
};

// The file system as the output file needs it: create (truncating), write, close.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Creates the file in the current directory, or cuts an existing one to length zero.
  virtual CreateResult create(const std::string& name) = 0;
  // One write request of exactly these bytes.
  virtual WriteResult write(int handle, std::string_view bytes) = 0;
  virtual int close(int handle) = 0;
};

}  // namespace counttab::platform
