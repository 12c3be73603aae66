#include "platform/windows/windows_file_system.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace counttab::platform {
namespace {

// A fresh folder under the temporary one, removed with what it holds.
struct FolderFixture : ::testing::Test {
  FolderFixture() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::temp_directory_path() /
             ("counttab-" + std::to_string(::GetCurrentProcessId()) + "-" + info->name());
    std::filesystem::create_directories(folder);
  }
  ~FolderFixture() override {
    ::SetFileAttributesW((folder / "P1").c_str(), FILE_ATTRIBUTE_NORMAL);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::string path(const char* name) const { return (folder / name).string(); }
  std::string content(const char* name) const {
    std::ifstream in(folder / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void write(const char* name, const std::string& bytes) const {
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }

  std::filesystem::path folder;
  WindowsFileSystem files;
};

// An existing file is cut to length zero; every request reaches the file at
// once, before the close.
TEST_F(FolderFixture, CreatesOrEmptiesTheFileAndWritesEachRequestAtOnce) {
  write("P1", "old content that must go");
  const CreateResult created = files.create(path("P1"));
  ASSERT_EQ(created.error, ErrorKind::kNone);
  EXPECT_EQ(content("P1"), "");
  const WriteResult first = files.write(created.handle, " 12 ");
  EXPECT_EQ(first.written, 4u);
  EXPECT_EQ(first.error, ErrorKind::kNone);
  files.write(created.handle, "\r\n");
  EXPECT_EQ(content("P1"), " 12 \r\n");
  EXPECT_EQ(files.close(created.handle), ErrorKind::kNone);
  EXPECT_EQ(::GetFileAttributesW((folder / "P1").c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
}

// A read-only file and a folder are refused with access denied; the file
// keeps its content.
TEST_F(FolderFixture, RefusesAReadOnlyFileAndAFolder) {
  write("P1", "kept");
  ASSERT_TRUE(::SetFileAttributesW((folder / "P1").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(files.create(path("P1")).error, ErrorKind::kAccessDenied);
  EXPECT_EQ(content("P1"), "kept");

  std::filesystem::create_directory(folder / "P2");
  EXPECT_EQ(files.create(path("P2")).error, ErrorKind::kAccessDenied);
}

// Standard error pointed at a file for as long as it lives, then put back.
class ErrorStreamInto {
 public:
  explicit ErrorStreamInto(HANDLE file)
      : saved_(::_dup(2)),
        stream_(::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY)) {
    ::_dup2(stream_, 2);
  }
  ~ErrorStreamInto() {
    ::_dup2(saved_, 2);
    ::_close(saved_);
    ::_close(stream_);
  }
  ErrorStreamInto(const ErrorStreamInto&) = delete;
  ErrorStreamInto& operator=(const ErrorStreamInto&) = delete;

 private:
  int saved_;
  int stream_;
};

// The file a standard stream writes into is refused before it is cut. The
// stream's handle here asks only to read, so that the share mode lets the
// creation through, as it does under wine for a stream a Unix shell opened:
// only the refusal keeps the file whole. Another file is taken as always.
TEST_F(FolderFixture, RefusesTheFileAStandardStreamWritesInto) {
  write("P1", "the stream's bytes");
  const HANDLE stream =
      ::CreateFileW((folder / "P1").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(stream, INVALID_HANDLE_VALUE);
  CreateResult into_stream;
  CreateResult apart;
  {
    const ErrorStreamInto redirected(stream);
    into_stream = files.create(path("P1"));
    apart = files.create(path("P2"));
  }
  EXPECT_EQ(into_stream.error, ErrorKind::kAccessDenied);
  EXPECT_EQ(content("P1"), "the stream's bytes");
  EXPECT_EQ(apart.error, ErrorKind::kNone);
}

TEST_F(FolderFixture, ReportsAMissingFolderAsPathNotFound) {
  EXPECT_EQ(files.create(path("no-such-folder/P1")).error, ErrorKind::kPathNotFound);
}

// Numbers that stand for no open file, or for a closed one, are invalid handles.
TEST_F(FolderFixture, AClosedHandleIsInvalid) {
  const CreateResult created = files.create(path("P1"));
  ASSERT_EQ(files.close(created.handle), ErrorKind::kNone);
  EXPECT_EQ(files.close(created.handle), ErrorKind::kOther);
  EXPECT_EQ(files.write(created.handle, "x").error, ErrorKind::kOther);
  EXPECT_EQ(files.write(7, "x").error, ErrorKind::kOther);
}

}  // namespace
}  // namespace counttab::platform
