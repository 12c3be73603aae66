#include "platform/windows/windows_file_system.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <filesystem>

#include "file_system_contract.hpp"
#include "files_on_disk.hpp"

namespace counttab::platform {
namespace {

using WindowsFiles = FilesOnDisk<WindowsFileSystem>;
INSTANTIATE_TYPED_TEST_SUITE_P(Windows, FileSystemContractTest, WindowsFiles);

// Gives P1 normal attributes again at the end, so that its folder can go.
struct FolderFixture : ::testing::Test, protected WindowsFiles {
  ~FolderFixture() override {
    ::SetFileAttributesW((folder() / "P1").c_str(), FILE_ATTRIBUTE_NORMAL);
  }
};

// A file created is not left read-only, which would refuse the next run.
TEST_F(FolderFixture, ACreatedFileHasNormalAttributes) {
  const CreateResult created = files.create(path("P1"));
  ASSERT_EQ(created.error, ErrorKind::kNone);
  EXPECT_EQ(files.close(created.handle), ErrorKind::kNone);
  EXPECT_EQ(::GetFileAttributesW((folder() / "P1").c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
}

// A read-only file and a folder are refused with access denied; the file
// keeps its content.
TEST_F(FolderFixture, RefusesAReadOnlyFileAndAFolder) {
  put("P1", "kept");
  ASSERT_TRUE(::SetFileAttributesW((folder() / "P1").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(files.create(path("P1")).error, ErrorKind::kAccessDenied);
  EXPECT_EQ(read("P1"), "kept");

  std::filesystem::create_directory(folder() / "P2");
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
  put("P1", "the stream's bytes");
  const HANDLE stream =
      ::CreateFileW((folder() / "P1").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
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
  EXPECT_EQ(read("P1"), "the stream's bytes");
  EXPECT_EQ(apart.error, ErrorKind::kNone);
}

TEST_F(FolderFixture, ReportsAMissingFolderAsPathNotFound) {
  EXPECT_EQ(files.create(path("no-such-folder/P1")).error, ErrorKind::kPathNotFound);
}

}  // namespace
}  // namespace counttab::platform
