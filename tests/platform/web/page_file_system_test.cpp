#include "platform/web/page_file_system.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "file_system_contract.hpp"

namespace counttab::platform {
namespace {

// The page's files are named as they are, and read back from its memory.
struct PageFiles {
  PageFileSystem files;

  static std::string path(const std::string& name) { return name; }
  std::optional<std::string> read(const std::string& name) const {
    const auto contents = files.contents(name);
    if (!contents) return std::nullopt;
    return std::string(*contents);
  }
  // The page has no other writer: an earlier run's file is one it wrote itself.
  void put(const std::string& name, const std::string& bytes) {
    const int handle = files.create(name).handle;
    files.write(handle, bytes);
    files.close(handle);
  }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Page, FileSystemContractTest, PageFiles);

// Handles are indices into what was given: the one after the last is no handle.
TEST(PageFileSystemTest, TheNumberAfterTheLastHandleGivenIsRefused) {
  PageFileSystem files;
  const int handle = files.create("P1").handle;
  EXPECT_EQ(files.write(handle + 1, "x").error, ErrorKind::kOther);
  EXPECT_EQ(files.close(handle + 1), ErrorKind::kOther);
  EXPECT_EQ(files.contents("P1"), "");
  EXPECT_EQ(files.close(handle), ErrorKind::kNone);
}

}  // namespace
}  // namespace counttab::platform
