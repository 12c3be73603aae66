/*
 * Writes display bytes to a descriptor, keeping the errno of the first failure, and lets a buffer
 * pass what it holds on in one write.
 */
#include "terminal/byte_sink.hpp"

#include <cerrno>

#include "platform/descriptors.hpp"

namespace counttab::terminal {

void FdSink::write_bytes(std::string_view bytes) {
  if (error_ == 0 && !platform::write_all(fd_, bytes)) error_ = errno;
}

void BufferedSink::flush() {
  if (held_.empty()) return;
  to_.write_bytes(held_);
  held_.clear();
}

}  // namespace counttab::terminal
