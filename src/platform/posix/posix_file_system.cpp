#include "platform/posix/posix_file_system.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/error_kinds.hpp"

namespace counttab::platform {

namespace {

int open_retried(const std::string& name, int flags) {
  for (;;) {
    const int handle = ::open(name.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0666);
    if (handle >= 0 || errno != EINTR) return handle;
  }
}

// An open existing file made ready to be written from the start: 0, or the
// errno that refuses it.
int cut_existing(int handle) {
  struct stat status {};
  if (::fstat(handle, &status) != 0) return errno;
  // The superuser's writes pass by a mode that lets no one write; the file is
  // refused all the same.
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
  if (!S_ISREG(status.st_mode)) return 0;  // a device or FIFO has nothing to cut
  while (::ftruncate(handle, 0) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

}  // namespace

CreateResult PosixFileSystem::create(const std::string& name) {
  // An existing file is opened uncut first, so that a refused one keeps its content.
  const int existing = open_retried(name, O_WRONLY);
  if (existing >= 0) {
    const int error = cut_existing(existing);
    if (error == 0) return {.handle = existing};
    ::close(existing);
    return {.error = error_kind_of(error)};
  }
  if (errno != ENOENT) return {.error = error_kind_of(errno)};
  // None yet, or a symbolic link to none: made new.
  const int created = open_retried(name, O_WRONLY | O_CREAT | O_TRUNC);
  if (created < 0) return {.error = error_kind_of(errno)};
  return {.handle = created};
}

WriteResult PosixFileSystem::write(int handle, std::string_view bytes) {
  for (;;) {
    const ssize_t written = ::write(handle, bytes.data(), bytes.size());
    if (written >= 0) return {.written = static_cast<std::size_t>(written)};
    if (errno != EINTR) return {.error = error_kind_of(errno)};
  }
}

ErrorKind PosixFileSystem::close(int handle) {
  return ::close(handle) == 0 ? ErrorKind::kNone : error_kind_of(errno);
}

}  // namespace counttab::platform
