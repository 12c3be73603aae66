#include "platform/posix/posix_file_system.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/posix/error_kinds.hpp"
#include "platform/posix/file_status.hpp"

namespace counttab::platform {

namespace {

// Links in a row before a name counts as a loop, as the kernel counts them.
constexpr int kMaxLinks = 40;

int open_retried(int directory, const std::string& name, int flags) {
  for (;;) {
    const int handle = ::openat(directory, name.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0666);
    if (handle >= 0 || errno != EINTR) return handle;
  }
}

// Closes the descriptor, keeping errno as the failure before it left it.
void close_keeping_errno(int handle) {
  const int saved = errno;
  ::close(handle);
  errno = saved;
}

// The directory a name is made in. Where it is sticky and everyone may write
// it (/tmp), anyone can plant a link under a name another user's program will
// open; there, as the kernel's protected_symlinks rule has it, a link is
// followed only when it belongs to the running user or to the directory's owner.
struct Folder {
  int handle = -1;
  bool shared_sticky = false;
  uid_t owner = 0;
};

int open_in(const Folder& folder, const std::string& name, int flags, int links_left);

// The file that the link `name` in a shared sticky folder names, when the
// link is trusted; otherwise -1 and EACCES. The link is checked and read
// through a descriptor of its own, so that what is checked is what is followed.
int open_through_link(const Folder& folder, const std::string& name, int flags, int links_left) {
  if (links_left == 0) {
    errno = ELOOP;
    return -1;
  }
  const int link = open_retried(folder.handle, name, O_PATH | O_NOFOLLOW);
  if (link < 0) return -1;
  struct stat status {};
  if (file_status(link, status) != 0) {
    close_keeping_errno(link);
    return -1;
  }
  if (!S_ISLNK(status.st_mode)) {
    // No link any more: the name is looked at afresh.
    ::close(link);
    return open_in(folder, name, flags, links_left - 1);
  }
  if (status.st_uid != ::geteuid() && status.st_uid != folder.owner) {
    ::close(link);
    errno = EACCES;
    return -1;
  }
  char target[PATH_MAX];
  const ssize_t length = ::readlinkat(link, "", target, sizeof target);
  close_keeping_errno(link);
  if (length < 0) return -1;
  const std::string destination(target, static_cast<std::size_t>(length));
  // A name in the same folder is checked as P1 itself was; a path leads out of it.
  if (destination.find('/') == std::string::npos) {
    return open_in(folder, destination, flags, links_left - 1);
  }
  return open_retried(folder.handle, destination, flags);
}

int open_in(const Folder& folder, const std::string& name, int flags, int links_left) {
  if (!folder.shared_sticky) return open_retried(folder.handle, name, flags);
  const int handle = open_retried(folder.handle, name, flags | O_NOFOLLOW);
  if (handle >= 0 || errno != ELOOP) return handle;
  return open_through_link(folder, name, flags, links_left);
}

// Makes an open file this run's own and ready to be written from its start.
// An existing file whose mode lets no one write is refused, also for the
// superuser (whose writes pass by the mode); a regular file is locked before
// anything in it is cut, so that a second run refused by the lock touches no
// byte of the owner's. The lock goes with the descriptor, so a killed run
// leaves none; readers take no lock and are not stopped.
ErrorKind take_for_writing(int handle, bool made) {
  struct stat status {};
  if (file_status(handle, status) != 0) return error_kind_of(errno);
  if (!made && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    return ErrorKind::kAccessDenied;
  }
  if (!S_ISREG(status.st_mode)) return ErrorKind::kNone;  // a device or FIFO has nothing to cut
  while (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return ErrorKind::kAccessDenied;  // another run owns it
    // A file system without locks is written all the same.
    if (errno != EINTR) break;
  }
  while (::ftruncate(handle, 0) != 0) {
    if (errno != EINTR) return error_kind_of(errno);
  }
  return ErrorKind::kNone;
}

}  // namespace

CreateResult PosixFileSystem::create(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  const std::string folder_name = slash == std::string::npos ? "."
                                  : slash == 0               ? "/"
                                                             : name.substr(0, slash);
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  Folder folder;
  folder.handle = open_retried(AT_FDCWD, folder_name, O_PATH | O_DIRECTORY);
  if (folder.handle < 0) return {.error = error_kind_of(errno)};
  struct stat status {};
  if (file_status(folder.handle, status) != 0) {
    const ErrorKind error = error_kind_of(errno);
    ::close(folder.handle);
    return {.error = error};
  }
  folder.shared_sticky = (status.st_mode & S_ISVTX) != 0 && (status.st_mode & S_IWOTH) != 0;
  folder.owner = status.st_uid;

  // An existing file is opened uncut first, so that a refused one keeps its
  // content; none yet, or a link to none, is made new.
  bool made = false;
  int handle = open_in(folder, base, O_WRONLY, kMaxLinks);
  if (handle < 0 && errno == ENOENT) {
    handle = open_in(folder, base, O_WRONLY | O_CREAT, kMaxLinks);
    made = true;
  }
  const ErrorKind open_error = handle < 0 ? error_kind_of(errno) : ErrorKind::kNone;
  ::close(folder.handle);
  if (handle < 0) return {.error = open_error};
  if (const ErrorKind refused = take_for_writing(handle, made); refused != ErrorKind::kNone) {
    ::close(handle);
    return {.error = refused};
  }
  return {.handle = handle};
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
