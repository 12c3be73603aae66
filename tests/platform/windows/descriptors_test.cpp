#include "platform/descriptors.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <filesystem>
#include <string>

namespace counttab::platform {
namespace {

// An anonymous pipe as two C library descriptors.
struct Pipe {
  Pipe() {
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    EXPECT_TRUE(::CreatePipe(&read_end, &write_end, nullptr, 0));
    reader = ::_open_osfhandle(reinterpret_cast<intptr_t>(read_end), _O_RDONLY | _O_BINARY);
    writer = ::_open_osfhandle(reinterpret_cast<intptr_t>(write_end), _O_WRONLY | _O_BINARY);
  }
  ~Pipe() {
    if (writer >= 0) ::_close(writer);
    ::_close(reader);
  }
  void close_writer() {
    ::_close(writer);
    writer = -1;
  }

  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  int reader = -1;
  int writer = -1;
};

struct PipeFixture : ::testing::Test, Pipe {};

TEST_F(PipeFixture, AReadWithALimitTimesOutOnAnEmptyPipeThenGetsTheBytes) {
  std::string got;
  EXPECT_EQ(read_available(reader, got, std::chrono::milliseconds(30)), ReadResult::kTimedOut);
  ASSERT_TRUE(write_all(writer, "42\r\n"));
  EXPECT_EQ(read_available(reader, got, std::chrono::milliseconds(1000)), ReadResult::kBytes);
  EXPECT_EQ(got, "42\r\n");
}

TEST_F(PipeFixture, TheInputEndsWhenTheWriterCloses) {
  ASSERT_TRUE(write_all(writer, "7"));
  close_writer();
  std::string got;
  EXPECT_EQ(read_available(reader, got), ReadResult::kBytes);
  EXPECT_EQ(read_available(reader, got), ReadResult::kEnded);
  EXPECT_EQ(got, "7");
}

// A duplicate of the write end, as a shell's `2>&1` makes it, is the same
// file; the write end of another pipe is not.
TEST_F(PipeFixture, ADuplicatedHandleIsTheSameFileAndAnotherPipeIsNot) {
  HANDLE duplicate = nullptr;
  const HANDLE self = ::GetCurrentProcess();
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the C runtime hands the handle over as an intptr_t
  const auto write_end = reinterpret_cast<HANDLE>(::_get_osfhandle(writer));
  ASSERT_TRUE(
      ::DuplicateHandle(self, write_end, self, &duplicate, 0, FALSE, DUPLICATE_SAME_ACCESS));
  const int second_writer =
      ::_open_osfhandle(reinterpret_cast<intptr_t>(duplicate), _O_WRONLY | _O_BINARY);
  const Pipe other;
  EXPECT_TRUE(same_file(writer, second_writer));
  EXPECT_FALSE(same_file(writer, other.writer));
  EXPECT_FALSE(same_file(writer, reader + 1000));  // no descriptor
  ::_close(second_writer);
}

// Each opening of a file is an object of its own, and still the same file;
// two files are two.
TEST(SameFileTest, TwoOpeningsOfOneFileAreTheSameFile) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("counttab-same-file-" + std::to_string(::GetCurrentProcessId()));
  std::filesystem::create_directories(folder);
  const auto open = [&](const char* name) {
    return ::_open((folder / name).string().c_str(), _O_WRONLY | _O_CREAT | _O_BINARY, 0600);
  };
  const int first = open("a");
  const int again = open("a");
  const int other = open("b");
  EXPECT_TRUE(same_file(first, again));
  EXPECT_FALSE(same_file(first, other));
  for (const int fd : {first, again, other}) ::_close(fd);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace counttab::platform
