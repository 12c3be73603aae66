#include "platform/descriptors.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

namespace counttab::platform {
namespace {

// An anonymous pipe as two C library descriptors.
struct PipeFixture : ::testing::Test {
  PipeFixture() {
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    EXPECT_TRUE(::CreatePipe(&read_end, &write_end, nullptr, 0));
    reader = ::_open_osfhandle(reinterpret_cast<intptr_t>(read_end), _O_RDONLY | _O_BINARY);
    writer = ::_open_osfhandle(reinterpret_cast<intptr_t>(write_end), _O_WRONLY | _O_BINARY);
  }
  ~PipeFixture() override {
    if (writer >= 0) ::_close(writer);
    ::_close(reader);
  }
  void close_writer() {
    ::_close(writer);
    writer = -1;
  }

  int reader = -1;
  int writer = -1;
};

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

}  // namespace
}  // namespace counttab::platform
