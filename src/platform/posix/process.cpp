#include "platform/process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/posix/posix_file_system.hpp"

namespace counttab::platform {

bool open_closed_standard_descriptors() {
  // One poll of the three tells which are closed: those come back invalid.
  pollfd standard[] = {{STDIN_FILENO, 0, 0}, {STDOUT_FILENO, 0, 0}, {STDERR_FILENO, 0, 0}};
  while (::poll(standard, 3, 0) < 0) {
    if (errno != EINTR) return false;
  }
  for (const pollfd& descriptor : standard) {
    if ((descriptor.revents & POLLNVAL) == 0) continue;
    // The lower numbers are open by now, so this one is the lowest free number.
    int opened = -1;
    do {
      opened = ::open("/dev/null", O_RDWR | O_NOCTTY);
    } while (opened < 0 && errno == EINTR);
    if (opened != descriptor.fd) return false;
  }
  return true;
}

void ignore_write_failure_signals() {
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
}

std::span<const char* const> process_environment() {
  return environment_entries(environ);
}

// No allocation: this also reports that memory ran out.
void write_error_line(std::string_view text, int error) {
  char separator[] = ": ";
  char line_end[] = "\n";
  char* reason = error != 0 ? std::strerror(error) : nullptr;
  iovec parts[] = {{const_cast<char*>(text.data()), text.size()},
                   {separator, reason != nullptr ? 2U : 0U},
                   {reason, reason != nullptr ? std::strlen(reason) : 0U},
                   {line_end, 1}};
  [[maybe_unused]] const ssize_t ignored = ::writev(STDERR_FILENO, parts, 4);
}

FileSystem& process_file_system() {
  // Never destroyed: it holds nothing, and no exit handler is needed for it.
  static PosixFileSystem& file_system = *new PosixFileSystem;
  return file_system;
}

}  // namespace counttab::platform
