#include "platform/web/page_file_system.hpp"

#include <gtest/gtest.h>

namespace counttab::platform {
namespace {

TEST(PageFileSystemTest, KeepsEveryWrittenByteInOrderAfterTheClose) {
  PageFileSystem files;
  const CreateResult created = files.create("P1");
  ASSERT_EQ(created.error, ErrorKind::kNone);
  for (const std::string_view item : {"         db     ", " 3 ", ",", " 232 ", "\r\n"}) {
    const WriteResult written = files.write(created.handle, item);
    EXPECT_EQ(written.error, ErrorKind::kNone);
    EXPECT_EQ(written.written, item.size());
  }
  EXPECT_EQ(files.close(created.handle), ErrorKind::kNone);
  EXPECT_EQ(files.contents("P1"), "         db      3 , 232 \r\n");
  EXPECT_EQ(files.contents("P2"), std::nullopt);
}

TEST(PageFileSystemTest, CreatingAgainCutsTheFileToLengthZero) {
  PageFileSystem files;
  const int first = files.create("P1").handle;
  ASSERT_EQ(files.write(first, "old lines\r\n").error, ErrorKind::kNone);
  ASSERT_EQ(files.close(first), ErrorKind::kNone);

  const int second = files.create("P1").handle;
  EXPECT_EQ(files.contents("P1"), "");
  ASSERT_EQ(files.write(second, "new\r\n").error, ErrorKind::kNone);
  EXPECT_EQ(files.contents("P1"), "new\r\n");
}

TEST(PageFileSystemTest, AHandleThatIsClosedOrWasNeverGivenIsRefused) {
  PageFileSystem files;
  const int handle = files.create("P1").handle;
  ASSERT_EQ(files.close(handle), ErrorKind::kNone);
  for (const int refused : {handle, handle + 1, -1}) {
    EXPECT_EQ(files.write(refused, "x").error, ErrorKind::kOther) << refused;
    EXPECT_EQ(files.close(refused), ErrorKind::kOther) << refused;
  }
  EXPECT_EQ(files.contents("P1"), "");
}

}  // namespace
}  // namespace counttab::platform
