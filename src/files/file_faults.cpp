/*
 * Translates a platform error kind into one of the fault numbers declared in the header, through a
 * single switch with no state of its own.
 */
#include "files/file_faults.hpp"

namespace counttab::files {

std::uint16_t fault_for_error(platform::ErrorKind error) {
  using enum platform::ErrorKind;
  switch (error) {
    case kNotFound:
      return kFaultFileNotFound;
    case kPathNotFound:
      return kFaultPathNotFound;
    case kTooManyOpen:
      return kFaultTooManyFiles;
    case kAccessDenied:
      return kFaultAccessDenied;
    case kNoMemory:
      return kFaultOutOfMemory;
    case kNotSameDevice:
      return kFaultRenameAcrossDisks;
    case kDiskFull:
      return kFaultDiskFull;
    case kWriteProtected:
      return kFaultWriteProtected;
    case kNotReady:
      return kFaultNotReady;
    case kMediaError:
      return kFaultDiskMedia;
    case kDeviceFailure:
      return kFaultDeviceFailure;
    case kOutOfPaper:
      return kFaultOutOfPaper;
    // Both "no error" and an unsorted error leave the switch and get the general device I/O fault,
    // 51, as would any value outside the enumeration.
    case kNone:
    case kOther:
      break;
  }
  return kFaultDeviceIo;
}

}  // namespace counttab::files
