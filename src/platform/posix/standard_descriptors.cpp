#include "platform/standard_descriptors.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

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

}  // namespace counttab::platform
