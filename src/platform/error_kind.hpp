#pragma once

namespace counttab::platform {

// What stopped a file request, in terms every system can give: the rows of the
// output file's fault tables. Each system's room sorts its own error codes
// into them, so that no code of one system reaches the layers above.
enum class ErrorKind {
  kNone,
  kNotFound,
  kPathNotFound,
  kTooManyOpen,
  kAccessDenied,
  kNoMemory,
  kNotSameDevice,
  kDiskFull,
  // Device errors, by what the device says.
  kWriteProtected,
  kNotReady,
  kMediaError,
  kDeviceFailure,
  kOutOfPaper,
  kOther,
};

}  // namespace counttab::platform
