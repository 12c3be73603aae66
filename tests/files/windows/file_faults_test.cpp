#include "files/file_faults.hpp"

#include <gtest/gtest.h>

namespace counttab::files {
namespace {

struct ErrorCase {
  int error;  // GetLastError()
  std::uint16_t fault;
};

// The DOS error codes that Windows keeps, and its device errors (the DOS
// device error code plus 19); a sharing or lock violation (another program or
// run holds the file) is access denied.
const ErrorCase kErrorCases[] = {
    {2, 53},  {15, 53}, {18, 53}, {3, 76},  {4, 67},  {5, 75},   {16, 75},  {8, 7},
    {17, 74}, {19, 70}, {21, 71}, {23, 72}, {25, 72}, {26, 72},  {27, 72},  {29, 72},
    {30, 72}, {20, 57}, {31, 57}, {28, 27}, {22, 51}, {24, 51},  {39, 61},  {112, 61},
    {6, 51},  {32, 75}, {33, 75}, {87, 51}, {1, 51},  {109, 57}, {232, 57}, {233, 57},
};

TEST(WindowsFileFaultsTest, EachErrorBecomesItsFault) {
  for (const ErrorCase c : kErrorCases) {
    EXPECT_EQ(fault_for_error(c.error), c.fault) << "error " << c.error;
  }
}

}  // namespace
}  // namespace counttab::files
