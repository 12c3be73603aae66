#pragma once

// What every FileSystem keeps, written once and run against each system's:
// creating makes a file or cuts one to length zero, each write lands at once
// and after the ones before, and a handle that is closed or was never given
// is refused. A system's test instantiates the suite with traits of this
// shape, made fresh for each case:
//
//   struct Traits {
//     SomeFileSystem files;
//     // What `files` is given to create the scratch file `name`.
//     std::string path(const std::string& name) const;
//     // The file's bytes as another reader sees them; nullopt: there is none.
//     std::optional<std::string> read(const std::string& name) const;
//     // Leaves a file with these bytes, as an earlier run would.
//     void put(const std::string& name, const std::string& bytes);
//   };

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.hpp"

namespace counttab::platform {

template <typename Traits>
class FileSystemContractTest : public ::testing::Test {
 protected:
  FileSystem& files() { return traits_.files; }
  CreateResult create(const std::string& name) { return traits_.files.create(traits_.path(name)); }
  std::optional<std::string> read(const std::string& name) const { return traits_.read(name); }
  void put(const std::string& name, const std::string& bytes) { traits_.put(name, bytes); }

 private:
  Traits traits_;
};

TYPED_TEST_SUITE_P(FileSystemContractTest);

TYPED_TEST_P(FileSystemContractTest, CreateMakesAnEmptyFileThatOutlivesTheClose) {
  const CreateResult created = this->create("P1");
  ASSERT_EQ(created.error, ErrorKind::kNone);
  EXPECT_EQ(this->read("P1"), "");
  EXPECT_EQ(this->read("P2"), std::nullopt);
  EXPECT_EQ(this->files().close(created.handle), ErrorKind::kNone);
  EXPECT_EQ(this->read("P1"), "");
}

// An existing file is cut to length zero; every request reaches the file at
// once (nothing waits in the program for the close), after the ones before.
TYPED_TEST_P(FileSystemContractTest, CreateCutsAnExistingFileAndEachWriteLandsAtOnceInOrder) {
  this->put("P1", "old content that must go");
  const CreateResult created = this->create("P1");
  ASSERT_EQ(created.error, ErrorKind::kNone);
  EXPECT_EQ(this->read("P1"), "");
  std::string written_so_far;
  for (const std::string_view item : {"         db     ", " 3 ", ",", " 232 ", "\r\n"}) {
    const WriteResult written = this->files().write(created.handle, item);
    EXPECT_EQ(written.error, ErrorKind::kNone);
    EXPECT_EQ(written.written, item.size());
    written_so_far += item;
    EXPECT_EQ(this->read("P1"), written_so_far);
  }
  EXPECT_EQ(this->files().close(created.handle), ErrorKind::kNone);
  EXPECT_EQ(this->read("P1"), "         db      3 , 232 \r\n");
}

TYPED_TEST_P(FileSystemContractTest, CreatingAgainCutsTheFileToLengthZero) {
  const int first = this->create("P1").handle;
  ASSERT_EQ(this->files().write(first, "old lines\r\n").error, ErrorKind::kNone);
  ASSERT_EQ(this->files().close(first), ErrorKind::kNone);

  const CreateResult second = this->create("P1");
  ASSERT_EQ(second.error, ErrorKind::kNone);
  EXPECT_EQ(this->read("P1"), "");
  ASSERT_EQ(this->files().write(second.handle, "new\r\n").error, ErrorKind::kNone);
  EXPECT_EQ(this->read("P1"), "new\r\n");
  EXPECT_EQ(this->files().close(second.handle), ErrorKind::kNone);
}

// A closed handle, and numbers that stand for no open file (far past any
// handle given, or negative), are refused and write nothing.
TYPED_TEST_P(FileSystemContractTest, AHandleThatIsClosedOrWasNeverGivenIsRefused) {
  const CreateResult created = this->create("P1");
  ASSERT_EQ(created.error, ErrorKind::kNone);
  ASSERT_EQ(this->files().close(created.handle), ErrorKind::kNone);
  constexpr int kNeverGiven = 1 << 20;
  for (const int refused : {created.handle, kNeverGiven, -1}) {
    EXPECT_EQ(this->files().write(refused, "x").error, ErrorKind::kOther) << refused;
    EXPECT_EQ(this->files().close(refused), ErrorKind::kOther) << refused;
  }
  EXPECT_EQ(this->read("P1"), "");
}

REGISTER_TYPED_TEST_SUITE_P(FileSystemContractTest, CreateMakesAnEmptyFileThatOutlivesTheClose,
                            CreateCutsAnExistingFileAndEachWriteLandsAtOnceInOrder,
                            CreatingAgainCutsTheFileToLengthZero,
                            AHandleThatIsClosedOrWasNeverGivenIsRefused);

}  // namespace counttab::platform
