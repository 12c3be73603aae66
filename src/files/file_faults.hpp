#pragma once

#include <cstdint>

#include "platform/error_kind.hpp"

namespace counttab::files {

inline constexpr std::uint16_t kFaultDeviceIo = 51;
inline constexpr std::uint16_t kFaultBadFileNumber = 52;
inline constexpr std::uint16_t kFaultFileNotFound = 53;
inline constexpr std::uint16_t kFaultDeviceFailure = 57;
inline constexpr std::uint16_t kFaultDiskFull = 61;
inline constexpr std::uint16_t kFaultTooManyFiles = 67;
inline constexpr std::uint16_t kFaultOutOfMemory = 7;
inline constexpr std::uint16_t kFaultOutOfPaper = 27;
inline constexpr std::uint16_t kFaultWriteProtected = 70;
inline constexpr std::uint16_t kFaultNotReady = 71;
inline constexpr std::uint16_t kFaultDiskMedia = 72;
inline constexpr std::uint16_t kFaultRenameAcrossDisks = 74;
inline constexpr std::uint16_t kFaultAccessDenied = 75;
inline constexpr std::uint16_t kFaultPathNotFound = 76;

// The fault that an error of a create, write or close call becomes; the same
// for every system, whose rooms sort their own codes into the kinds.
std::uint16_t fault_for_error(platform::ErrorKind error);

}  // namespace counttab::files
