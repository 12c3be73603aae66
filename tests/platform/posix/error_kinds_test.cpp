/*
 * Checks the mapping from errno values to ErrorKind, one table row per value. 0 maps to kNone, and
 * unlisted values such as 12345 map to kOther.
 */
#include "platform/posix/error_kinds.hpp"

#include <gtest/gtest.h>

#include <cerrno>

namespace counttab::platform {
namespace {

TEST(PosixErrorKindsTest, ErrnoValuesSortIntoTheKinds) {
  using enum ErrorKind;
  struct Case {
    int error;
    ErrorKind kind;
  };
  const Case cases[] = {
      {0, kNone},
      {ENOENT, kNotFound},
      {ENOTDIR, kPathNotFound},
      {ENAMETOOLONG, kPathNotFound},
      {ELOOP, kPathNotFound},
      {EMFILE, kTooManyOpen},
      {ENFILE, kTooManyOpen},
      {EACCES, kAccessDenied},
      {EPERM, kAccessDenied},
      {EISDIR, kAccessDenied},
      {ETXTBSY, kAccessDenied},
      {ENOMEM, kNoMemory},
      {EXDEV, kNotSameDevice},
      {EROFS, kWriteProtected},
      {ENXIO, kNotReady},
      {ENODEV, kNotReady},
      {EIO, kMediaError},
      {ENOSPC, kDiskFull},
      {EDQUOT, kDiskFull},
      {EFBIG, kDiskFull},
      {EPIPE, kDeviceFailure},
      {EINVAL, kOther},
      {EBADF, kOther},
      {EAGAIN, kOther},
      {EINTR, kOther},
      {12345, kOther},
  };
  // Kinds are compared as ints so that a mismatch prints as numbers; EXPECT goes on after a
  // failure, so every wrong row is reported with its errno.
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(error_kind_of(c.error)), static_cast<int>(c.kind))
        << "errno " << c.error;
  }
}

}  // namespace
}  // namespace counttab::platform
