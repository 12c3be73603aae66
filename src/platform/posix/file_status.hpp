#pragma once

#include <fcntl.h>
#include <sys/stat.h>

namespace counttab::platform {

// fstat(), with the empty path the kernel reads being the program's own: the
// C library's fstat passes one from its own constants, and that single read
// makes the kernel map a whole block of the library's constants (64 KiB) into
// every run that asks.
inline int file_status(int fd, struct stat& status) {
  static constexpr char kNoPath[] = "";
  return ::fstatat(fd, kNoPath, &status, AT_EMPTY_PATH);
}

}  // namespace counttab::platform
