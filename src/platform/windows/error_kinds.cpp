/*
 * Translates a GetLastError() code from a file request into the program's ErrorKind through one
 * switch, so that callers never see raw Windows numbers. Several Windows codes fold into one kind,
 * and any code the switch does not list, including 0's neighbours that are not named, ends as
 * kOther.
 */
#include "platform/windows/error_kinds.hpp"

namespace counttab::platform {
namespace {

// Windows keeps the DOS error codes, and gives a device error as its DOS
// device error code plus 19.
enum WindowsError : unsigned long {
  kSuccess = 0,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kNotEnoughMemory = 8,
  kInvalidDrive = 15,
  kCurrentDirectory = 16,
  kNotSameDevice = 17,
  kNoMoreFiles = 18,
  // Codes 19 through 31 are the device error codes 0 through 12 plus 19, so write-protect is
  // device error 0 and general failure is device error 12.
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
  kHandleDiskFull = 39,
  kBrokenPipe = 109,
  kDiskFull = 112,
  kNoData = 232,  // a pipe whose reader has gone
};

}  // namespace

ErrorKind error_kind_of(unsigned long error) {
  switch (error) {
    case kSuccess:
      return ErrorKind::kNone;
    case kFileNotFound:
    // A bad drive letter and an exhausted search count as a missing file.
    case kInvalidDrive:
    case kNoMoreFiles:
      return ErrorKind::kNotFound;
    case kPathNotFound:
      return ErrorKind::kPathNotFound;
    case kTooManyOpenFiles:
      return ErrorKind::kTooManyOpen;
    case kAccessDenied:
    // Removing the current directory is refused like any other forbidden access.
    case kCurrentDirectory:
      return ErrorKind::kAccessDenied;
    case kNotEnoughMemory:
      return ErrorKind::kNoMemory;
    case kNotSameDevice:
      return ErrorKind::kNotSameDevice;
    case kWriteProtect:
      return ErrorKind::kWriteProtected;
    case kNotReady:
      return ErrorKind::kNotReady;
    case kCrc:
    case kSeek:
    case kNotDosDisk:
    case kSectorNotFound:
    case kWriteFault:
    case kReadFault:
      return ErrorKind::kMediaError;
    case kBadUnit:
    case kGeneralFailure:
    // A broken pipe, and a pipe whose reader has gone, count as a failed device.
    case kBrokenPipe:
    case kNoData:
      return ErrorKind::kDeviceFailure;
    case kOutOfPaper:
      return ErrorKind::kOutOfPaper;
    case kHandleDiskFull:
    case kDiskFull:
      return ErrorKind::kDiskFull;
    // Listed for completeness only: they fall through to the same kOther as every unlisted code.
    case kBadCommand:
    case kBadLength:
    default:
      return ErrorKind::kOther;
  }
}

}  // namespace counttab::platform
