#include "platform/windows/windows_file_system.hpp"

#include <gtest/gtest.h>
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
