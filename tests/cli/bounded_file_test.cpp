#include "cli/bounded_file.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace counttab::cli {
namespace {

// Files of known sizes in a folder of their own, removed afterwards.
class BoundedFileTest : public ::testing::Test {
 protected:
  BoundedFileTest() {
    std::random_device random;
    folder =
        std::filesystem::temp_directory_path() / ("bounded_file_test." + std::to_string(random()));
    std::filesystem::create_directory(folder);
  }
  ~BoundedFileTest() override { std::filesystem::remove_all(folder); }
  BoundedFileTest(const BoundedFileTest&) = delete;
  BoundedFileTest& operator=(const BoundedFileTest&) = delete;

  // `size` bytes, each different from its neighbours, so that a block read
  // twice or left out shows.
  static std::string bytes_of(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 % 251);
    return bytes;
  }
  // A file of those bytes.
  std::string file_of(std::size_t size) const {
    std::string name = (folder / std::to_string(size)).string();
    std::ofstream(name, std::ios::binary) << bytes_of(size);
    return name;
  }

  std::filesystem::path folder;
};

// Up to the limit the whole file, over several read blocks too; one byte
// more is too large.
TEST_F(BoundedFileTest, AFileUpToTheLimitIsReadWholeOneByteMoreIsTooLarge) {
  constexpr std::size_t kLimit = 200000;
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65536},
                                 std::size_t{65537}, kLimit - 1, kLimit}) {
    const auto text = bounded_file_text(file_of(size), kLimit);
    ASSERT_TRUE(std::holds_alternative<std::string>(text)) << size;
    EXPECT_EQ(std::get<std::string>(text), bytes_of(size)) << size;
  }
  for (const std::size_t size : {kLimit + 1, 3 * kLimit}) {
    const auto text = bounded_file_text(file_of(size), kLimit);
    ASSERT_TRUE(std::holds_alternative<FileUnread>(text)) << size;
    EXPECT_TRUE(std::get<FileUnread>(text).too_large) << size;
  }
  const auto empty_limit = bounded_file_text(file_of(1), 0);
  ASSERT_TRUE(std::holds_alternative<FileUnread>(empty_limit));
  EXPECT_TRUE(std::get<FileUnread>(empty_limit).too_large);
}

// A device without end is cut off at the limit.
TEST_F(BoundedFileTest, ADeviceThatNeverEndsIsTooLarge) {
#ifdef _WIN32
  GTEST_SKIP() << "no /dev/zero";
#endif
  const auto text = bounded_file_text("/dev/zero", 1 << 20);
  ASSERT_TRUE(std::holds_alternative<FileUnread>(text));
  EXPECT_TRUE(std::get<FileUnread>(text).too_large);
}

TEST_F(BoundedFileTest, AFileThatCannotBeOpenedOrReadGivesItsError) {
  const struct {
    std::string name;
    int error;
  } cases[] = {
      {(folder / "none").string(), ENOENT},
#ifndef _WIN32
      // Opened, as folders are on POSIX systems, but not read.
      {folder.string(), EISDIR},
#endif
  };
  for (const auto& c : cases) {
    const auto text = bounded_file_text(c.name, 1000);
    ASSERT_TRUE(std::holds_alternative<FileUnread>(text)) << c.name;
    EXPECT_FALSE(std::get<FileUnread>(text).too_large) << c.name;
    EXPECT_EQ(std::get<FileUnread>(text).error, c.error) << c.name;
  }
}

}  // namespace
}  // namespace counttab::cli
