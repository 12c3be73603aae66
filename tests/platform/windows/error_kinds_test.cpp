#include "platform/windows/error_kinds.hpp"

#include <gtest/gtest.h>

namespace counttab::platform {
namespace {

using enum ErrorKind;

struct ErrorCase {
  unsigned long error;  // GetLastError()
  ErrorKind kind;
};

// The DOS error codes that Windows keeps, and its device errors (the DOS
// device error code plus 19); a sharing or lock violation (another program or
// run holds the file) is access denied.
constexpr ErrorCase kErrorCases[] = {
    {0, kNone},          {2, kNotFound},        {15, kNotFound},       {18, kNotFound},
    {3, kPathNotFound},  {4, kTooManyOpen},     {5, kAccessDenied},    {16, kAccessDenied},
    {8, kNoMemory},      {17, kNotSameDevice},  {19, kWriteProtected}, {21, kNotReady},
    {23, kMediaError},   {25, kMediaError},     {26, kMediaError},     {27, kMediaError},
    {29, kMediaError},   {30, kMediaError},     {20, kDeviceFailure},  {31, kDeviceFailure},
    {28, kOutOfPaper},   {22, kOther},          {24, kOther},          {39, kDiskFull},
    {112, kDiskFull},    {6, kOther},           {32, kAccessDenied},   {87, kOther},
    {1, kOther},         {109, kDeviceFailure}, {232, kDeviceFailure}, {233, kDeviceFailure},
    {33, kAccessDenied},
};

TEST(WindowsErrorKindsTest, EachErrorBecomesItsKind) {
  for (const ErrorCase c : kErrorCases) {
    EXPECT_EQ(static_cast<int>(error_kind_of(c.error)), static_cast<int>(c.kind))
        << "error " << c.error;
  }
}

}  // namespace
}  // namespace counttab::platform
