#include "platform/descriptors.hpp"

#include <cerrno>

namespace counttab::platform {

// A page has no standard streams: an input is at its end from the start, and
// nothing takes output.
ReadResult read_available(int /*fd*/, std::string& /*out*/,
                          std::optional<std::chrono::milliseconds> /*limit*/) {
  return ReadResult::kEnded;
}

bool write_all(int /*fd*/, std::string_view bytes) {
  if (bytes.empty()) return true;
  errno = EBADF;
  return false;
}

}  // namespace counttab::platform
