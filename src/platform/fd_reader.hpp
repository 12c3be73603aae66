#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace counttab::platform {

// Reads what an input descriptor has, waiting at most the given time.
class FdReader {
 public:
  explicit FdReader(int fd) : fd_(fd) {}
  enum class Result { kBytes, kTimedOut, kEnded };
  // Appends the bytes read to `out`. Without a time limit it waits as long as
  // it takes. kEnded: the input has ended for good (end of file, or an error).
  Result read(std::string& out, std::optional<std::chrono::milliseconds> limit = std::nullopt);

 private:
  int fd_;
};

}  // namespace counttab::platform
