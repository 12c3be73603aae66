/*
 * Writes bytes to a descriptor until all are taken.
 */
#include "platform/stream_sink.hpp"

#include <errno.h>
#include <unistd.h>

namespace counttab::platform {

void FdSink::write_bytes(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A failure or a zero-byte write drops the rest of the bytes, and nothing is reported.
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace counttab::platform
