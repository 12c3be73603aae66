/*
 * Polls the descriptor until it has input or the limit passes, then reads up to 4096 bytes into
 * out. Interrupted polls and interrupted or would-block reads retry; poll errors, end of file and
 * other read errors all give kEnded.
 */
#include "platform/fd_reader.hpp"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

namespace counttab::platform {

FdReader::Result FdReader::read(std::string& out, std::optional<std::chrono::milliseconds> limit) {
  for (;;) {
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, limit ? static_cast<int>(limit->count()) : -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return Result::kEnded;
    if (ready == 0) return Result::kTimedOut;
    char buffer[4096];
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n > 0) {
      out.append(buffer, static_cast<std::size_t>(n));
      return Result::kBytes;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return Result::kEnded;
  }
}

}  // namespace counttab::platform
