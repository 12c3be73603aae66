#include "platform/posix/posix_file_system.hpp"

#include <fcntl.h>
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

 private:
  std::string directory_;
};

TEST_F(PosixFileSystemTest, CreateCutsAnExistingFileAndEachWriteLandsAtOnce) {
  std::ofstream(path("P1")) << "old content";
  const CreateResult created = file_system.create(path("P1"));
  ASSERT_EQ(created.error, ErrorKind::kNone);
  EXPECT_EQ(content("P1"), "");
  const WriteResult written = file_system.write(created.handle, "abc");
  EXPECT_EQ(written.written, 3U);
  EXPECT_EQ(written.error, ErrorKind::kNone);
  EXPECT_EQ(content("P1"), "abc");  // before the close: nothing waits in the program
  EXPECT_EQ(file_system.close(created.handle), ErrorKind::kNone);
}

TEST_F(PosixFileSystemTest, NewFileGetsReadWriteModeLessTheUmask) {
  const mode_t previous = ::umask(022);
  const CreateResult created = file_system.create(path("P1"));
  ::umask(previous);
  ASSERT_EQ(created.error, ErrorKind::kNone);
  struct stat status {};
  ASSERT_EQ(::stat(path("P1").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0644U);
  EXPECT_EQ(file_system.close(created.handle), ErrorKind::kNone);
}

TEST_F(PosixFileSystemTest, ErrorsComeBackAsTheirKinds) {
  EXPECT_EQ(file_system.create(path("missing/P1")).error, ErrorKind::kNotFound);
  ASSERT_EQ(::mkdir(path("P1").c_str(), 0755), 0);
  EXPECT_EQ(file_system.create(path("P1")).error, ErrorKind::kAccessDenied);
  ASSERT_EQ(::symlink("/dev/full", path("full").c_str()), 0);
  const CreateResult full = file_system.create(path("full"));
  ASSERT_EQ(full.error, ErrorKind::kNone);
  EXPECT_EQ(file_system.write(full.handle, "x").error, ErrorKind::kDiskFull);
  EXPECT_EQ(file_system.close(full.handle), ErrorKind::kNone);
  EXPECT_EQ(file_system.close(full.handle), ErrorKind::kOther);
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
    std::ofstream(path("P1")) << "old content";
    ASSERT_EQ(::chmod(path("P1").c_str(), c.mode), 0);
    const CreateResult created = file_system.create(path("P1"));
    if (c.refused) {
      EXPECT_EQ(created.error, ErrorKind::kAccessDenied);
      ::chmod(path("P1").c_str(), 0644);
      EXPECT_EQ(content("P1"), "old content");
    } else {
      ASSERT_EQ(created.error, ErrorKind::kNone);
      EXPECT_EQ(file_system.write(created.handle, "new").written, 3U);
      EXPECT_EQ(file_system.close(created.handle), ErrorKind::kNone);
      ::chmod(path("P1").c_str(), 0644);
      EXPECT_EQ(content("P1"), "new");
    }
  }
}

TEST_F(PosixFileSystemTest, SymbolicLinkIsFollowedToTheFileItNames) {
  std::ofstream(path("target")) << "old content";
  ASSERT_EQ(::chmod(path("target").c_str(), 0444), 0);
  ASSERT_EQ(::symlink("target", path("P1").c_str()), 0);
  EXPECT_EQ(file_system.create(path("P1")).error, ErrorKind::kAccessDenied);
  ::chmod(path("target").c_str(), 0644);
  EXPECT_EQ(content("target"), "old content");

  // A link to no file makes that file.
  ASSERT_EQ(::symlink("made", path("dangling").c_str()), 0);
  const CreateResult created = file_system.create(path("dangling"));
  ASSERT_EQ(created.error, ErrorKind::kNone);
  EXPECT_EQ(file_system.write(created.handle, "abc").written, 3U);
  EXPECT_EQ(file_system.close(created.handle), ErrorKind::kNone);
  EXPECT_EQ(content("made"), "abc");
}

// Links to links, absolute and relative, through a linked directory: each is
// the running user's own, so the chain is followed to its end.
TEST_F(PosixFileSystemTest, AChainOfTheUsersOwnLinksIsFollowed) {
  ASSERT_EQ(::mkdir(path("real").c_str(), 0755), 0);
  ASSERT_EQ(::symlink(path("real").c_str(), path("folder").c_str()), 0);
  ASSERT_EQ(::symlink("../folder/./table", path("real/step").c_str()), 0);
  ASSERT_EQ(::symlink("folder/step", path("P1").c_str()), 0);
  const CreateResult created = file_system.create(path("P1"));
  ASSERT_EQ(created.error, ErrorKind::kNone);
  EXPECT_EQ(file_system.write(created.handle, "abc").written, 3U);
  EXPECT_EQ(file_system.close(created.handle), ErrorKind::kNone);
  EXPECT_EQ(content("real/table"), "abc");

  ASSERT_EQ(::symlink("loop", path("loop").c_str()), 0);
  EXPECT_EQ(file_system.create(path("loop")).error, ErrorKind::kPathNotFound);
  EXPECT_EQ(file_system.create(path("missing/P1")).error, ErrorKind::kNotFound);
}

// Opening never waits for a FIFO's reader: without one the open fails at
// once; with one the bytes go to it.
TEST_F(PosixFileSystemTest, AFifoIsOpenedWithoutWaitingForAReader) {
  ASSERT_EQ(::mkfifo(path("P1").c_str(), 0644), 0);
  EXPECT_EQ(file_system.create(path("P1")).error, ErrorKind::kNotReady);

  const int reader = ::open(path("P1").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const CreateResult created = file_system.create(path("P1"));
  ASSERT_EQ(created.error, ErrorKind::kNone);
  EXPECT_EQ(file_system.write(created.handle, "abc").written, 3U);
  char read[4] = {};
  EXPECT_EQ(::read(reader, read, sizeof read), 3);
  EXPECT_STREQ(read, "abc");
  EXPECT_EQ(file_system.close(created.handle), ErrorKind::kNone);
  ::close(reader);
}

// The file a standard stream writes into (`> P1`) is refused before it is cut:
// the stream's bytes stay, and no table lands among them.
TEST_F(PosixFileSystemTest, TheFileOfAStandardStreamIsRefusedUncut) {
  for (const int stream : {1, 2}) {
    SCOPED_TRACE(stream);
    std::ofstream(path("P1")) << "the stream's own";
    const int file = ::open(path("P1").c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(file, 0);
    const int saved = ::dup(stream);
    ASSERT_EQ(::dup2(file, stream), stream);
    const CreateResult through_link = [&] {
      EXPECT_EQ(::symlink("P1", path("link").c_str()), 0);
      return file_system.create(path("link"));
    }();
    const CreateResult direct = file_system.create(path("P1"));
    ::dup2(saved, stream);
    ::close(saved);
    ::close(file);
    EXPECT_EQ(direct.error, ErrorKind::kAccessDenied);
    EXPECT_EQ(through_link.error, ErrorKind::kAccessDenied);
    EXPECT_EQ(content("P1"), "the stream's own");
    ::unlink(path("link").c_str());
  }
}

}  // namespace
}  // namespace counttab::platform
