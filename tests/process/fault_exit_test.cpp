#include <gtest/gtest.h>

#include "file_step_fixture.hpp"
#include "process/console_fault_exit.hpp"

namespace counttab::testing {
namespace {

class FaultExitTest : public FileStepFixture {};

TEST_F(FaultExitTest, MessageStartsOnALineOfItsOwnAndNamesFaultAndPosition) {
  EXPECT_EQ(ended_status([&] { faults.fault_exit(75, 44); }), 75);
  EXPECT_EQ(console.written(), "\rError 75  at pgm-ctr: 44 ");
  EXPECT_EQ(endings, 1);
}

TEST_F(FaultExitTest, LongestMessageHasTwentySevenCharactersAfterTheLineEnd) {
  EXPECT_EQ(ended_status([&] { faults.fault_exit(61, 1168); }), 61);
  EXPECT_EQ(console.written(), "\rError 61  at pgm-ctr: 1168 ");
  EXPECT_EQ(console.written().size(), 1U + 27U);
}

TEST_F(FaultExitTest, StatementEndCheckEndsOnlyWithAFaultPending) {
  EXPECT_EQ(ended_status([&] { faults.statement_end_check(270); }), std::nullopt);
  EXPECT_EQ(console.written(), "");
  arithmetic.pending_fault().record(11);
  EXPECT_EQ(ended_status([&] { faults.statement_end_check(270); }), 11);
  EXPECT_EQ(console.written(), "\rError 11  at pgm-ctr: 270 ");
  EXPECT_EQ(arithmetic.pending_fault().value(), 0);  // taken by the fault exit
}

// A recorded arithmetic fault wins over the fault of a later step in the same statement.
TEST_F(FaultExitTest, PendingArithmeticFaultTakesPrecedenceOverTheCallersFault) {
  arithmetic.pending_fault().record(6);
  EXPECT_EQ(ended_status([&] { faults.fault_exit(61, 388); }), 6);
  EXPECT_EQ(console.written(), "\rError 6  at pgm-ctr: 388 ");
  EXPECT_EQ(arithmetic.pending_fault().value(), 0);
}

TEST_F(FaultExitTest, TheEndingClosesTheFileWithEverythingWrittenBeforeTheFault) {
  files.open_output_file(1, "p1", 44);
  files.file_print_item(1, "         db     ", 381);
  arithmetic.pending_fault().record(11);
  EXPECT_EQ(ended_status([&] { faults.statement_end_check(428); }), 11);
  EXPECT_EQ(file_system.content("P1"), "         db     ");
  EXPECT_EQ(file_system.open_handles(), 0U);
}

}  // namespace
}  // namespace counttab::testing
