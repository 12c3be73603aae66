/*
 * Tests PosixFileSystem against files in a fresh directory under /tmp. Create cuts an existing
 * file or makes a new one, each write reaches the file before close, and a new file takes
 * read-write mode less the umask (0644 under umask 022). Failures come back as raw errno values.
 * SetUp makes the directory with mkdtemp and TearDown removes it with everything inside.
 */
#include "platform/posix_file_system.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace counttab::platform {
namespace {

class PosixFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = "/tmp/counttab-files-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern afterwards holds the name of the directory it
    // made.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  std::string path(const std::string& name) const { return directory_ + "/" + name; }
  std::string content(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  PosixFileSystem file_system;
  std::string directory_;
};

TEST_F(PosixFileSystemTest, CreateCutsAnExistingFileAndEachWriteLandsAtOnce) {
  std::ofstream(path("P1")) << "old content";
  const CreateResult created = file_system.create(path("P1"));
  ASSERT_EQ(created.error, 0);
  // Create alone empties the existing file, before any write.
  EXPECT_EQ(content("P1"), "");
  const WriteResult written = file_system.write(created.handle, "abc");
  EXPECT_EQ(written.written, 3U);
  EXPECT_EQ(written.error, 0);
  EXPECT_EQ(content("P1"), "abc");  // before the close: nothing waits in the program
  EXPECT_EQ(file_system.close(created.handle), 0);
}

TEST_F(PosixFileSystemTest, NewFileGetsReadWriteModeLessTheUmask) {
  // The umask belongs to the whole process, so it is set to a known value only around the create
  // and put back at once.
  const mode_t previous = ::umask(022);
  const CreateResult created = file_system.create(path("P1"));
  ::umask(previous);
  ASSERT_EQ(created.error, 0);
  struct stat status {};
  ASSERT_EQ(::stat(path("P1").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0644U);
  EXPECT_EQ(file_system.close(created.handle), 0);
}

TEST_F(PosixFileSystemTest, ErrorsComeBackAsErrnoValues) {
  EXPECT_EQ(file_system.create(path("missing/P1")).error, ENOENT);
  ASSERT_EQ(::mkdir(path("P1").c_str(), 0755), 0);
  EXPECT_EQ(file_system.create(path("P1")).error, EISDIR);
  // Writes to /dev/full fail with ENOSPC, which gives a disk-full error without filling a disk;
  // the link lets create open it by a path inside the test directory.
  ASSERT_EQ(::symlink("/dev/full", path("full").c_str()), 0);
  const CreateResult full = file_system.create(path("full"));
  ASSERT_EQ(full.error, 0);
  EXPECT_EQ(file_system.write(full.handle, "x").error, ENOSPC);
  EXPECT_EQ(file_system.close(full.handle), 0);
  // A second close of the same handle fails with EBADF, so close does not pass over a handle
  // already closed.
  EXPECT_EQ(file_system.close(full.handle), EBADF);
}

}  // namespace
}  // namespace counttab::platform
