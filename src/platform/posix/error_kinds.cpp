/*
 * Sorts errno values from file calls into the program's ErrorKind groups, so callers report a
 * failure without the system's numbers.
 */
#include "platform/posix/error_kinds.hpp"

#include <cerrno>

namespace counttab::platform {

// Several codes share one kind; for example ENOSPC, EDQUOT and EFBIG are all kDiskFull, and any
// code not listed falls to kOther.
ErrorKind error_kind_of(int error) {
  switch (error) {
    case 0:
      return ErrorKind::kNone;
    case ENOENT:
      return ErrorKind::kNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return ErrorKind::kPathNotFound;
    case EMFILE:
    case ENFILE:
      return ErrorKind::kTooManyOpen;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
      return ErrorKind::kAccessDenied;
    case ENOMEM:
      return ErrorKind::kNoMemory;
    case EXDEV:
      return ErrorKind::kNotSameDevice;
    case EROFS:
      return ErrorKind::kWriteProtected;
    case ENXIO:
    case ENODEV:
      return ErrorKind::kNotReady;
    case EIO:
      return ErrorKind::kMediaError;
    // The device behind the file has gone: a pipe or FIFO whose reader closed it.
    case EPIPE:
      return ErrorKind::kDeviceFailure;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ErrorKind::kDiskFull;
    default:
      return ErrorKind::kOther;
  }
}

}  // namespace counttab::platform
