/*
 * Checks that fault_for_error turns each platform error kind into its fault number, one case per
 * kind.
 */
#include "files/file_faults.hpp"

#include <gtest/gtest.h>

namespace counttab::files {
namespace {

TEST(FileFaultsTest, EachErrorKindBecomesItsRowsFault) {
  using enum platform::ErrorKind;
  struct Case {
    platform::ErrorKind error;
    std::uint16_t fault;
  };
  // Each kind is paired with its fault; a kind left out of the table goes unchecked.
  const Case cases[] = {
      {kNotFound, 53}, {kPathNotFound, 76},  {kTooManyOpen, 67},   {kAccessDenied, 75},
      {kNoMemory, 7},  {kNotSameDevice, 74}, {kDiskFull, 61},      {kWriteProtected, 70},
      {kNotReady, 71}, {kMediaError, 72},    {kDeviceFailure, 57}, {kOutOfPaper, 27},
      {kOther, 51},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fault_for_error(c.error), c.fault) << "kind " << static_cast<int>(c.error);
  }
}

}  // namespace
}  // namespace counttab::files
