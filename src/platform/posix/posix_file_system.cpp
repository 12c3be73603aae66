#include "platform/posix/posix_file_system.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>
#include <string>
#include <utility>

#include "platform/descriptors.hpp"
#include "platform/posix/error_kinds.hpp"
#include "platform/posix/file_status.hpp"

namespace counttab::platform {

namespace {

// Links in a row before a name counts as a loop, as the kernel counts them.
constexpr int kMaxLinks = 40;
// Times the name is looked up afresh when another process makes the file
// between the look and the creation.
constexpr int kMaxCreateRaces = 8;

int open_retried(int directory, const char* name, int flags) {
  for (;;) {
    const int handle = ::openat(directory, name, flags | O_CLOEXEC | O_NOCTTY, 0666);
    if (handle >= 0 || errno != EINTR) return handle;
  }
}

// A descriptor that closes itself, keeping errno as the failure before it left it.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int handle) : handle_(handle) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor(Descriptor&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~Descriptor() {
    if (handle_ < 0) return;
    const int saved = errno;
    ::close(handle_);
    errno = saved;
  }
  int get() const { return handle_; }
  int release() { return std::exchange(handle_, -1); }
  explicit operator bool() const { return handle_ >= 0; }

 private:
  int handle_ = -1;
};

// A directory on the way to the file. Where it is sticky and everyone may
// write it (/tmp), anyone can plant a name there that another user's run will
// open; so, as the kernel's protected_symlinks, protected_fifos and
// protected_regular rules have it, a link there is followed, and a FIFO or
// regular file there is written, only when it belongs to the running user or
// to the directory's owner.
struct Folder {
  Descriptor handle;
  bool shared_sticky = false;
  uid_t owner = 0;

  bool trusts(uid_t owner_of_entry) const {
    return !shared_sticky || owner_of_entry == ::geteuid() || owner_of_entry == owner;
  }
};

bool enter(Folder& folder, Descriptor directory) {
  if (!directory) return false;
  struct stat status {};
  if (file_status(directory.get(), status) != 0) return false;
  if (!S_ISDIR(status.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  folder.handle = std::move(directory);
  folder.shared_sticky = (status.st_mode & S_ISVTX) != 0 && (status.st_mode & S_IWOTH) != 0;
  folder.owner = status.st_uid;
  return true;
}

// The path's names in order; empty names and "." are no step.
void push_names(std::deque<std::string>& names, const std::string& path) {
  std::deque<std::string> split;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    std::string name = path.substr(start, slash - start);
    if (!name.empty() && name != ".") split.push_back(std::move(name));
    start = slash + 1;
  }
  names.insert(names.begin(), split.begin(), split.end());
}

// Reads the link held by `link`, once the rule has let it be followed, and puts
// its target's names in front of those still to go; an absolute target starts
// again from the root.
bool follow(Folder& folder, const Descriptor& link, const struct stat& status,
            std::deque<std::string>& names, int& links_left) {
  if (!folder.trusts(status.st_uid)) {
    errno = EACCES;
    return false;
  }
  if (links_left-- == 0) {
    errno = ELOOP;
    return false;
  }
  char target[PATH_MAX];
  const ssize_t length = ::readlinkat(link.get(), "", target, sizeof target);
  if (length < 0) return false;
  const std::string destination(target, static_cast<std::size_t>(length));
  if (destination.starts_with('/')) {
    if (!enter(folder, Descriptor(open_retried(AT_FDCWD, "/", O_PATH | O_DIRECTORY)))) {
      return false;
    }
  }
  push_names(names, destination);
  return true;
}

// Opens `path` for writing without cutting it, walking it a name at a time from
// the current directory, so that the rule above holds for every link on the
// way; each entry is checked through a descriptor of its own, so what is
// checked is what is followed or opened. A last name with nothing behind it is
// made (`made`). Never waits: a FIFO without a reader fails at once (ENXIO).
int open_for_writing(const std::string& path, bool& made) {
  Folder folder;
  const char* start = path.starts_with('/') ? "/" : ".";
  if (!enter(folder, Descriptor(open_retried(AT_FDCWD, start, O_PATH | O_DIRECTORY)))) return -1;
  std::deque<std::string> names;
  push_names(names, path);
  if (names.empty()) {
    errno = EISDIR;
    return -1;
  }
  int links_left = kMaxLinks;
  int races_left = kMaxCreateRaces;
  // Another process changed the entry between the look and the open: looked at again.
  const auto raced = [&](std::string name) {
    if (races_left-- == 0) return false;
    names.push_front(std::move(name));
    return true;
  };
  constexpr int kWriting = O_WRONLY | O_NOFOLLOW | O_NONBLOCK;
  while (!names.empty()) {
    std::string name = std::move(names.front());
    names.pop_front();
    const bool last = names.empty();
    Descriptor entry(open_retried(folder.handle.get(), name.c_str(), O_PATH | O_NOFOLLOW));
    if (!entry) {
      if (errno != ENOENT || !last) return -1;
      const int handle =
          open_retried(folder.handle.get(), name.c_str(), kWriting | O_CREAT | O_EXCL);
      if (handle >= 0) {
        made = true;
        return handle;
      }
      if (errno == EEXIST && raced(std::move(name))) continue;
      return -1;
    }
    struct stat status {};
    if (file_status(entry.get(), status) != 0) return -1;
    if (S_ISLNK(status.st_mode)) {
      if (!follow(folder, entry, status, names, links_left)) return -1;
      continue;
    }
    if (!last) {
      if (!enter(folder, std::move(entry))) return -1;
      continue;
    }
    if ((S_ISREG(status.st_mode) || S_ISFIFO(status.st_mode)) && !folder.trusts(status.st_uid)) {
      errno = EACCES;
      return -1;
    }
    Descriptor opened(open_retried(folder.handle.get(), name.c_str(), kWriting));
    if (!opened) {
      if ((errno == ELOOP || errno == ENOENT) && raced(std::move(name))) continue;
      return -1;
    }
    struct stat opened_status {};
    if (file_status(opened.get(), opened_status) != 0) return -1;
    if (opened_status.st_dev != status.st_dev || opened_status.st_ino != status.st_ino) {
      if (raced(std::move(name))) continue;
      errno = EACCES;
      return -1;
    }
    made = false;
    return opened.release();
  }
  errno = ENOENT;
  return -1;
}

// Makes an open file this run's own and ready to be written from its start.
// An existing file whose mode lets no one write is refused, also for the
// superuser (whose writes pass by the mode), and so is the file a standard
// stream writes into (the dialogue would land in the table, and the stream's
// bytes would be cut); a regular file is locked before anything in it is cut,
// so that a second run refused by the lock touches no byte of the owner's.
// The lock goes with the descriptor, so a killed run leaves none; readers take
// no lock and are not stopped. Writes then wait as usual (a FIFO's reader).
ErrorKind take_for_writing(int handle, bool made) {
  struct stat status {};
  if (file_status(handle, status) != 0) return error_kind_of(errno);
  if (!made && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    return ErrorKind::kAccessDenied;
  }
  const int flags = ::fcntl(handle, F_GETFL);
  if (flags < 0 || ::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK) != 0) return error_kind_of(errno);
  if (!S_ISREG(status.st_mode)) return ErrorKind::kNone;  // a device or FIFO has nothing to cut
  if (same_file(handle, kStandardOutput) || same_file(handle, kStandardError)) {
    return ErrorKind::kAccessDenied;
  }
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
  bool made = false;
  const int handle = open_for_writing(name, made);
  if (handle < 0) return {.error = error_kind_of(errno)};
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
