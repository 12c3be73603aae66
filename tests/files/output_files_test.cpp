/*
 * Drives OutputFiles through the fixture's fake file system and checks the requests it makes, the
 * bytes that reach each file, the status and console message when a request fails, and which
 * handles end up closed. Failures are scheduled on the fake, by request kind and count, before the
 * step that should hit them. ended_status runs a step and gives the status the run ended with, or
 * nullopt when it did not end.
 */
#include "files/output_files.hpp"

#include <gtest/gtest.h>

#include "file_step_fixture.hpp"
#include "files/file_faults.hpp"

namespace counttab::testing {
namespace {

using Call = FakeFileSystem::Call;
using enum platform::ErrorKind;
using namespace numeric::position_literals;

class OutputFilesTest : public FileStepFixture {};

TEST_F(OutputFilesTest, EveryItemAndLineEndIsOneWriteRequestInOrder) {
  // The _at values are the positions a fault from that step is reported at, as written_message(75,
  // 44) below shows.
  files.open_output_file(1, "p1", 44_at);
  files.file_print_item(1, "         db     ", 381_at);
  files.file_print_item(1, " 3 ", 388_at);
  files.file_print_item(1, ",", 395_at);
  files.file_line_end(1, 404_at);
  // Three items plus the line end make four write requests, so nothing is buffered or joined.
  EXPECT_EQ(file_system.requests(Call::kWrite), 4);
  // The name p1 was stored as P1, and the line end is CR LF.
  EXPECT_EQ(file_system.content("P1"), "         db      3 ,\r\n");
  files.close_file(1, 142_at);
  EXPECT_EQ(file_system.open_handles(), 0U);
  EXPECT_EQ(endings, 0);
  EXPECT_EQ(console.written(), "");
}

TEST_F(OutputFilesTest, NameIsUpperCasedInLettersAToZOnly) {
  files.open_output_file(1, "p1", 44_at);
  // Only a to z change case; the hyphen, the byte 0x80 and the dot stay as they are.
  files.open_output_file(2, "az-\x80q.bak", 44_at);
  EXPECT_TRUE(file_system.exists("P1"));
  EXPECT_TRUE(file_system.exists("AZ-\x80Q.BAK"));
  EXPECT_FALSE(file_system.exists("p1"));
}

TEST_F(OutputFilesTest, AnExistingFileIsCutToLengthZero) {
  file_system.put("P1", "old content that must go\r\n");
  files.open_output_file(1, "p1", 44_at);
  files.file_print_item(1, "new", 381_at);
  EXPECT_EQ(file_system.content("P1"), "new");
}

TEST_F(OutputFilesTest, FailedCreationEndsTheRunWithoutAnEntry) {
  file_system.fail(Call::kCreate, 1, kAccessDenied);
  // Access denied sorts into fault 75, reported at the open's position 44.
  EXPECT_EQ(ended_status([&] { files.open_output_file(1, "p1", 44_at); }), 75);
  EXPECT_EQ(console.written(), written_message(75, 44));
  EXPECT_FALSE(file_system.exists("P1"));
  // No handle was made, so the ending has nothing to close.
  EXPECT_EQ(file_system.requests(Call::kClose), 0);
}

TEST_F(OutputFilesTest, FailedWriteKeepsEarlierBytesAndTheEndingClosesTheFile) {
  files.open_output_file(1, "p1", 44_at);
  files.file_print_item(1, "first", 381_at);
  // The second write request, the one for "second", fails; the first already landed.
  file_system.fail(Call::kWrite, 2, kMediaError);
  EXPECT_EQ(ended_status([&] { files.file_print_item(1, "second", 388_at); }), 72);
  EXPECT_EQ(console.written(), written_message(72, 388));
  EXPECT_EQ(file_system.content("P1"), "first");
  // One ending ran, and it closed the file the failed write left open.
  EXPECT_EQ(endings, 1);
  EXPECT_EQ(file_system.open_handles(), 0U);
}

TEST_F(OutputFilesTest, ShortWriteIsADiskFullAndKeepsWhatFitted) {
  files.open_output_file(1, "p1", 44_at);
  // The first write takes 3 of the 5 bytes of " 232 " with no error from the fake, yet OutputFiles
  // reports fault 61.
  file_system.short_write(1, 3);
  EXPECT_EQ(ended_status([&] { files.file_print_item(1, " 232 ", 402_at); }), 61);
  EXPECT_EQ(console.written(), written_message(61, 402));
  EXPECT_EQ(file_system.content("P1"), " 23");
}

TEST_F(OutputFilesTest, ShortLineEndIsADiskFullToo) {
  files.open_output_file(1, "p1", 44_at);
  // Only the CR of the CR LF fits.
  file_system.short_write(1, 1);
  EXPECT_EQ(ended_status([&] { files.file_line_end(1, 1168_at); }), 61);
  EXPECT_EQ(file_system.content("P1"), "\r");
}

TEST_F(OutputFilesTest, FailedCloseReportsItsFaultAndTheEntryIsGone) {
  files.open_output_file(1, "p1", 44_at);
  file_system.fail(Call::kClose, 1, kMediaError);
  EXPECT_EQ(ended_status([&] { files.close_file(1, 142_at); }), 72);
  EXPECT_EQ(console.written(), written_message(72, 142));
  // The ending found nothing left to close: the handle was closed once.
  EXPECT_EQ(file_system.closed().size(), 1U);
}

TEST_F(OutputFilesTest, ClosingANumberWithNoEntryDoesNothing) {
  // A number with no entry makes no close request and does not end the run.
  EXPECT_EQ(ended_status([&] { files.close_file(1, 142_at); }), std::nullopt);
  EXPECT_EQ(file_system.requests(Call::kClose), 0);
}

TEST_F(OutputFilesTest, WritingToANumberWithNoEntryIsABadFileNumber) {
  // The bad file number is reported before any write request is made.
  EXPECT_EQ(ended_status([&] { files.file_print_item(1, "x", 381_at); }),
            files::kFaultBadFileNumber);
  EXPECT_EQ(file_system.requests(Call::kWrite), 0);
}

TEST_F(OutputFilesTest, CloseAllClosesInOrderOfOpeningAndIgnoresFailures) {
  files.open_output_file(1, "a", 44_at);
  files.open_output_file(2, "b", 44_at);
  files.open_output_file(3, "c", 44_at);
  files.close_file(2, 142_at);
  // Counting goes on from the close of "b", so request 2 is the first that close_all_files makes.
  file_system.fail(Call::kClose, 2, kMediaError);  // the close of "a"
  files.close_all_files();
  // All three handles are closed: the failure on "a" does not stop close_all_files or end the run.
  ASSERT_EQ(file_system.closed().size(), 3U);
  EXPECT_LT(file_system.closed()[1], file_system.closed()[2]);  // "a" before "c"
  EXPECT_EQ(file_system.open_handles(), 0U);
  EXPECT_EQ(endings, 0);
  // A second call finds nothing left to close.
  files.close_all_files();
  EXPECT_EQ(file_system.closed().size(), 3U);
}

// Each failing request reports the fault its kind of error sorts into, at the step's position.
TEST_F(OutputFilesTest, EveryKindOfRequestReportsByTheErrorTable) {
  struct Case {
    Call call;
    platform::ErrorKind error;
    int fault;
  };
  for (const Case c : {Case{Call::kCreate, kNotFound, 53}, Case{Call::kCreate, kWriteProtected, 70},
                       Case{Call::kWrite, kDiskFull, 61}, Case{Call::kWrite, kNotReady, 71},
                       Case{Call::kClose, kDiskFull, 61}, Case{Call::kClose, kOther, 51}}) {
    // A fresh fake and OutputFiles per case, so request counts start at 1 and nothing stays open
    // from the case before.
    FakeFileSystem fresh;
    fresh.fail(c.call, 1, c.error);
    files::OutputFiles under_test(fresh, faults);
    // The console is reset so each case checks only its own message.
    console = RecordingConsole();
    const auto status = ended_status([&] {
      under_test.open_output_file(1, "p1", 44_at);
      under_test.file_print_item(1, "x", 381_at);
      under_test.close_file(1, 142_at);
    });
    // The first failing step ends the run, so the expected position is that step's.
    const std::uint32_t position = c.call == Call::kCreate  ? 44
                                   : c.call == Call::kWrite ? 381
                                                            : 142;
    EXPECT_EQ(status, c.fault) << "kind " << static_cast<int>(c.error);
    EXPECT_EQ(console.written(), written_message(c.fault, position))
        << "kind " << static_cast<int>(c.error);
  }
}

}  // namespace
}  // namespace counttab::testing
