#include "files/file_faults.hpp"

#include <gtest/gtest.h>

#include <cerrno>

namespace counttab::files {
namespace {

TEST(FileFaultsTest, OperatingSystemErrorsSortIntoTheFaultTable) {
  struct Case {
    int error;
    std::uint16_t fault;
  };
  const Case cases[] = {
      {ENOENT, 53}, {ENOTDIR, 76}, {ENAMETOOLONG, 76}, {ELOOP, 76},  {EMFILE, 67},
      {ENFILE, 67}, {EACCES, 75},  {EPERM, 75},        {EISDIR, 75}, {ETXTBSY, 75},
      {ENOMEM, 7},  {EXDEV, 74},   {EROFS, 70},        {ENXIO, 71},  {ENODEV, 71},
      {EIO, 72},    {ENOSPC, 61},  {EDQUOT, 61},       {EFBIG, 61},  {EINVAL, 51},
      {EBADF, 51},  {EAGAIN, 51},  {EINTR, 51},        {EPIPE, 57},  {12345, 51},
  };
  for (const Case& c : cases) EXPECT_EQ(fault_for_error(c.error), c.fault) << "errno " << c.error;
}

}  // namespace
}  // namespace counttab::files
