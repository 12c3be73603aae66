/*
 * Opens, writes and closes files with direct POSIX calls, restarting only calls a signal
 * interrupts and handing back raw errno values as errors.
 */
#include "platform/posix_file_system.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace counttab::platform {

CreateResult PosixFileSystem::create(const std::string& name) {
  for (;;) {
    // O_TRUNC empties an existing file; a new one gets mode 0666 less the umask.
    const int handle =
        ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (handle >= 0) return {.handle = handle};
    if (errno != EINTR) return {.error = errno};
  }
}

WriteResult PosixFileSystem::write(int handle, std::string_view bytes) {
  for (;;) {
    const ssize_t written = ::write(handle, bytes.data(), bytes.size());
    // A short count is returned as it is, not completed here.
    if (written >= 0) return {.written = static_cast<std::size_t>(written)};
    if (errno != EINTR) return {.error = errno};
  }
}

int PosixFileSystem::close(int handle) {
  return ::close(handle) == 0 ? 0 : errno;
}

}  // namespace counttab::platform
