/*
 * Moves bytes through descriptors and compares what two of them refer to, restarting any call a
 * signal interrupts. read_available waits with poll, up to the optional limit, then does a single
 * read of at most 4096 bytes that it appends to the caller's string. write_all loops until every
 * byte is taken. same_file and writes_into_file compare device and inode numbers.
 */
#include "platform/descriptors.hpp"

#include <errno.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/file_status.hpp"

namespace counttab::platform {

ReadResult read_available(int fd, std::string& out,
                          std::optional<std::chrono::milliseconds> limit) {
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    // With no limit poll gets -1 and waits until the descriptor is ready; a limit of 50 ms passes
    // 50.
    const int ready = ::poll(&p, 1, limit ? static_cast<int>(limit->count()) : -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return ReadResult::kFailed;
    if (ready == 0) return ReadResult::kTimedOut;
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      out.append(buffer, static_cast<std::size_t>(n));
      return ReadResult::kBytes;
    }
    if (n == 0) return ReadResult::kEnded;
    // EAGAIN from a non-blocking descriptor goes back to poll rather than failing.
    if (errno == EINTR || errno == EAGAIN) continue;
    return ReadResult::kFailed;
  }
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;  // nothing taken, and no reason given
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool same_file(int fd_a, int fd_b) {
  struct stat a {};
  struct stat b {};
  return file_status(fd_a, a) == 0 && file_status(fd_b, b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

bool writes_into_file(int fd, const std::string& name) {
  struct stat file {};
  struct stat stream {};
  // Only regular files match, so a stream that is a terminal or pipe gives false.
  return ::stat(name.c_str(), &file) == 0 && file_status(fd, stream) == 0 &&
         S_ISREG(file.st_mode) && S_ISREG(stream.st_mode) && file.st_dev == stream.st_dev &&
         file.st_ino == stream.st_ino;
}

}  // namespace counttab::platform
