#include <gtest/gtest.h>

#include "file_step_fixture.hpp"
#include "process/console_fault_exit.hpp"

namespace counttab::testing {
namespace {

using namespace numeric::position_literals;

class FaultExitTest : public FileStepFixture {};

TEST_F(FaultExitTest, MessageStartsOnALineOfItsOwnAndNamesFaultAndPosition) {
  EXPECT_EQ(ended_status([&] { faults.fault_exit(75, 44_at); }), 75);
  EXPECT_EQ(console.written(), "\rError 75  at pgm-ctr: 44 ");
  EXPECT_EQ(endings, 1);
}

TEST_F(FaultExitTest, LongestMessageHasTwentySevenCharactersAfterTheLineEnd) {
  EXPECT_EQ(ended_status([&] { faults.fault_exit(61, 1168_at); }), 61);
  EXPECT_EQ(console.written(), "\rError 61  at pgm-ctr: 1168 ");
  EXPECT_EQ(console.written().size(), 1U + 27U);
}

// Where the dialogue may go unseen, the ending carries the message for standard
// error too; otherwise the ending has no notice of its own.
TEST_F(FaultExitTest, TheMessageIsAlsoTheNoticeOnlyWhenAsked) {
  for (const bool also_as_notice : {false, true}) {
    process::ConsoleFaultExit exit{console, arithmetic, *this, also_as_notice};
    try {
      exit.fault_exit(75, 44_at);
      FAIL() << "the fault exit returned";
    } catch (const process::RunEnded& ended) {
      EXPECT_EQ(ended.exit_status, 75);
      EXPECT_EQ(ended.notice, also_as_notice ? failure_message(75, 44) : "");
    }
  }
}

TEST_F(FaultExitTest, StatementEndCheckEndsOnlyWithAFaultPending) {
  EXPECT_EQ(ended_status([&] { faults.statement_end_check(270_at); }), std::nullopt);
  EXPECT_EQ(console.written(), "");
  arithmetic.pending_fault().record(11);
  EXPECT_EQ(ended_status([&] { faults.statement_end_check(270_at); }), 11);
  EXPECT_EQ(console.written(), "\rError 11  at pgm-ctr: 270 ");
  EXPECT_EQ(arithmetic.pending_fault().value(), 0);  // taken by the fault exit
}

// A recorded arithmetic fault wins over the fault of a later step in the same statement.
TEST_F(FaultExitTest, PendingArithmeticFaultTakesPrecedenceOverTheCallersFault) {
  arithmetic.pending_fault().record(6);
  EXPECT_EQ(ended_status([&] { faults.fault_exit(61, 388_at); }), 6);
  EXPECT_EQ(console.written(), "\rError 6  at pgm-ctr: 388 ");
  EXPECT_EQ(arithmetic.pending_fault().value(), 0);
}

TEST_F(FaultExitTest, TheEndingClosesTheFileWithEverythingWrittenBeforeTheFault) {
  files.open_output_file(1, "p1", 44_at);
  files.file_print_item(1, "         db     ", 381_at);
  arithmetic.pending_fault().record(11);
  EXPECT_EQ(ended_status([&] { faults.statement_end_check(428_at); }), 11);
  EXPECT_EQ(file_system.content("P1"), "         db     ");
  EXPECT_EQ(file_system.open_handles(), 0U);
}

}  // namespace
}  // namespace counttab::testing
