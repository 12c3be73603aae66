#include "files/file_faults.hpp"

namespace counttab::files {
namespace {

// Windows keeps the DOS error codes, and gives a device error as its DOS
// device error code plus 19.
enum WindowsError : int {
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kNotEnoughMemory = 8,
  kInvalidDrive = 15,
  kCurrentDirectory = 16,
  kNotSameDevice = 17,
  kNoMoreFiles = 18,
  kWriteProtect = 19,
  kBadUnit = 20,
  kNotReady = 21,
  kBadCommand = 22,
  kCrc = 23,
  kBadLength = 24,
  kSeek = 25,
  kNotDosDisk = 26,
  kSectorNotFound = 27,
  kOutOfPaper = 28,
  kWriteFault = 29,
  kReadFault = 30,
  kGeneralFailure = 31,
  kSharingViolation = 32,  // another program holds the file with a share mode refusing us
  kLockViolation = 33,
  kHandleDiskFull = 39,
  kBrokenPipe = 109,
  kDiskFull = 112,
  kNoData = 232,  // a pipe whose reader has gone
  kPipeNotConnected = 233,
};

}  // namespace

std::uint16_t fault_for_error(int error) {
  switch (error) {
    case kFileNotFound:
    case kInvalidDrive:
    case kNoMoreFiles:
      return kFaultFileNotFound;
    case kPathNotFound:
      return kFaultPathNotFound;
    case kTooManyOpenFiles:
      return kFaultTooManyFiles;
    case kAccessDenied:
    case kCurrentDirectory:
    case kSharingViolation:
    case kLockViolation:
      return kFaultAccessDenied;
    case kNotEnoughMemory:
      return kFaultOutOfMemory;
    case kNotSameDevice:
      return kFaultRenameAcrossDisks;
    case kWriteProtect:
      return kFaultWriteProtected;
    case kNotReady:
      return kFaultNotReady;
    case kCrc:
    case kSeek:
    case kNotDosDisk:
    case kSectorNotFound:
    case kWriteFault:
    case kReadFault:
      return kFaultDiskMedia;
    case kBadUnit:
    case kGeneralFailure:
    case kBrokenPipe:
    case kNoData:
    case kPipeNotConnected:
      return kFaultDeviceFailure;
    case kOutOfPaper:
      return kFaultOutOfPaper;
    case kHandleDiskFull:
    case kDiskFull:
      return kFaultDiskFull;
    case kBadCommand:
    case kBadLength:
    default:
      return kFaultDeviceIo;
  }
}

}  // namespace counttab::files
