#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/error_kind.hpp"

namespace counttab::platform {

struct CreateResult {
  int handle = -1;
  ErrorKind error = ErrorKind::kNone;
};

struct WriteResult {
  std::size_t written = 0;
  ErrorKind error = ErrorKind::kNone;
};

// The file system as the output file needs it: create (truncating), write, close.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Creates the file in the current directory, or cuts an existing one to length zero.
  virtual CreateResult create(const std::string& name) = 0;
  // One write request of exactly these bytes.
  virtual WriteResult write(int handle, std::string_view bytes) = 0;
  virtual ErrorKind close(int handle) = 0;
};

}  // namespace counttab::platform
