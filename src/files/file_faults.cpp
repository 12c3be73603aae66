#include "files/file_faults.hpp"

#include <cerrno>

namespace counttab::files {

std::uint16_t fault_for_error(int error) {
  switch (error) {
    case ENOENT:
      return kFaultFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kFaultPathNotFound;
    case EMFILE:
    case ENFILE:
      return kFaultTooManyFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
      return kFaultAccessDenied;
    case ENOMEM:
      return kFaultOutOfMemory;
    case EXDEV:
      return kFaultRenameAcrossDisks;
    case EROFS:
      return kFaultWriteProtected;
    case ENXIO:
    case ENODEV:
      return kFaultNotReady;
    case EIO:
      return kFaultDiskMedia;
    // The device behind the file has gone: a pipe or FIFO whose reader closed it.
    case EPIPE:
      return kFaultDeviceFailure;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kFaultDiskFull;
    default:
      return kFaultDeviceIo;
  }
}

}  // namespace counttab::files
