#include "platform/posix/posix_file_system.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "file_system_contract.hpp"
#include "files_on_disk.hpp"

namespace counttab::platform {
namespace {

using PosixFiles = FilesOnDisk<PosixFileSystem>;
INSTANTIATE_TYPED_TEST_SUITE_P(Posix, FileSystemContractTest, PosixFiles);

class PosixFileSystemTest : public ::testing::Test, protected PosixFiles {};

TEST_F(PosixFileSystemTest, NewFileGetsReadWriteModeLessTheUmask) {
  const mode_t previous = ::umask(022);
  const CreateResult created = files.create(path("P1"));
  ::umask(previous);
  ASSERT_EQ(created.error, ErrorKind::kNone);
  struct stat status {};
  ASSERT_EQ(::stat(path("P1").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0644U);
  EXPECT_EQ(files.close(created.handle), ErrorKind::kNone);
}

TEST_F(PosixFileSystemTest, ErrorsComeBackAsTheirKinds) {
  EXPECT_EQ(files.create(path("missing/P1")).error, ErrorKind::kNotFound);
  ASSERT_EQ(::mkdir(path("P1").c_str(), 0755), 0);
  EXPECT_EQ(files.create(path("P1")).error, ErrorKind::kAccessDenied);
  ASSERT_EQ(::symlink("/dev/full", path("full").c_str()), 0);
  const CreateResult full = files.create(path("full"));
  ASSERT_EQ(full.error, ErrorKind::kNone);
  EXPECT_EQ(files.write(full.handle, "x").error, ErrorKind::kDiskFull);
  EXPECT_EQ(files.close(full.handle), ErrorKind::kNone);
}

// Whoever runs it, the superuser too: a mode that lets no one write refuses
// the file before it is cut; any write bit lets it be cut and written.
TEST_F(PosixFileSystemTest, ExistingFileIsRefusedWhenItsModeLetsNoOneWrite) {
  struct Case {
    mode_t mode;
    bool refused;
    bool owner_may_write;
  };
  const Case cases[] = {{0444, true, false},  {0400, true, false}, {0555, true, false},
                        {0000, true, false},  {0644, false, true}, {0200, false, true},
                        {0020, false, false}, {0002, false, false}};
  for (const Case& c : cases) {
    // Without the owner's write bit only the superuser gets as far as the mode check.
    if (!c.refused && !c.owner_may_write && ::geteuid() != 0) continue;
    SCOPED_TRACE(testing::Message() << "mode " << std::oct << c.mode);
    std::filesystem::remove(path("P1"));
    put("P1", "old content");
    ASSERT_EQ(::chmod(path("P1").c_str(), c.mode), 0);
    const CreateResult created = files.create(path("P1"));
    if (c.refused) {
      EXPECT_EQ(created.error, ErrorKind::kAccessDenied);
      ::chmod(path("P1").c_str(), 0644);
      EXPECT_EQ(read("P1"), "old content");
    } else {
      ASSERT_EQ(created.error, ErrorKind::kNone);
      EXPECT_EQ(files.write(created.handle, "new").written, 3U);
      EXPECT_EQ(files.close(created.handle), ErrorKind::kNone);
      ::chmod(path("P1").c_str(), 0644);
      EXPECT_EQ(read("P1"), "new");
    }
  }
}

TEST_F(PosixFileSystemTest, SymbolicLinkIsFollowedToTheFileItNames) {
  put("target", "old content");
  ASSERT_EQ(::chmod(path("target").c_str(), 0444), 0);
  ASSERT_EQ(::symlink("target", path("P1").c_str()), 0);
  EXPECT_EQ(files.create(path("P1")).error, ErrorKind::kAccessDenied);
  ::chmod(path("target").c_str(), 0644);
  EXPECT_EQ(read("target"), "old content");

  // A link to no file makes that file.
  ASSERT_EQ(::symlink("made", path("dangling").c_str()), 0);
  const CreateResult created = files.create(path("dangling"));
  ASSERT_EQ(created.error, ErrorKind::kNone);
  EXPECT_EQ(files.write(created.handle, "abc").written, 3U);
  EXPECT_EQ(files.close(created.handle), ErrorKind::kNone);
  EXPECT_EQ(read("made"), "abc");
}

// Links to links, absolute and relative, through a linked directory: each is
// the running user's own, so the chain is followed to its end.
TEST_F(PosixFileSystemTest, AChainOfTheUsersOwnLinksIsFollowed) {
  ASSERT_EQ(::mkdir(path("real").c_str(), 0755), 0);
  ASSERT_EQ(::symlink(path("real").c_str(), path("folder").c_str()), 0);
  ASSERT_EQ(::symlink("../folder/./table", path("real/step").c_str()), 0);
  ASSERT_EQ(::symlink("folder/step", path("P1").c_str()), 0);
  const CreateResult created = files.create(path("P1"));
  ASSERT_EQ(created.error, ErrorKind::kNone);
  EXPECT_EQ(files.write(created.handle, "abc").written, 3U);
  EXPECT_EQ(files.close(created.handle), ErrorKind::kNone);
  EXPECT_EQ(read("real/table"), "abc");

  ASSERT_EQ(::symlink("loop", path("loop").c_str()), 0);
  EXPECT_EQ(files.create(path("loop")).error, ErrorKind::kPathNotFound);
  EXPECT_EQ(files.create(path("missing/P1")).error, ErrorKind::kNotFound);
}

// Opening never waits for a FIFO's reader: without one the open fails at
// once; with one the bytes go to it.
TEST_F(PosixFileSystemTest, AFifoIsOpenedWithoutWaitingForAReader) {
  ASSERT_EQ(::mkfifo(path("P1").c_str(), 0644), 0);
  EXPECT_EQ(files.create(path("P1")).error, ErrorKind::kNotReady);

  const int reader = ::open(path("P1").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const CreateResult created = files.create(path("P1"));
  ASSERT_EQ(created.error, ErrorKind::kNone);
  EXPECT_EQ(files.write(created.handle, "abc").written, 3U);
  char received[4] = {};
  EXPECT_EQ(::read(reader, received, sizeof received), 3);
  EXPECT_STREQ(received, "abc");
  EXPECT_EQ(files.close(created.handle), ErrorKind::kNone);
  ::close(reader);
}

// The file a standard stream writes into (`> P1`) is refused before it is cut:
// the stream's bytes stay, and no table lands among them.
TEST_F(PosixFileSystemTest, TheFileOfAStandardStreamIsRefusedUncut) {
  for (const int stream : {1, 2}) {
    SCOPED_TRACE(stream);
    put("P1", "the stream's own");
    const int file = ::open(path("P1").c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(file, 0);
    const int saved = ::dup(stream);
    ASSERT_EQ(::dup2(file, stream), stream);
    const CreateResult through_link = [&] {
      EXPECT_EQ(::symlink("P1", path("link").c_str()), 0);
      return files.create(path("link"));
    }();
    const CreateResult direct = files.create(path("P1"));
    ::dup2(saved, stream);
    ::close(saved);
    ::close(file);
    EXPECT_EQ(direct.error, ErrorKind::kAccessDenied);
    EXPECT_EQ(through_link.error, ErrorKind::kAccessDenied);
    EXPECT_EQ(read("P1"), "the stream's own");
    ::unlink(path("link").c_str());
  }
}

}  // namespace
}  // namespace counttab::platform
