/*
 * End-to-end tests of the counttab dialogue, each run in its own scratch directory, either through
 * a pseudo-terminal or with its input piped. Every test types the example's thirteen values, or a
 * changed copy of them. It then checks the exit status and compares P1 with the example listing
 * cut to a given number of lines. Standard error, the screen and the cursor are checked where the
 * run mode shows them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "listing_example.hpp"
#include "program_runs.hpp"

namespace counttab::testing {
namespace {

TEST(ProgramDialogueTest, ExampleRunShowsFifteenLinesAndWritesTheListing) {
  ScratchDirectory directory;
  PtyHarness run(counttab_in(directory));
  // Thirteen entries are answered; on failure the screen dump shows where the dialogue stopped.
  ASSERT_TRUE(answer_entries(run, example_values(), 13)) << run.screen_dump();
  expect_terminal_run_ended(run, 0, directory, example_listing(14));

  expect_dialogue_on_screen(run, example_values());
  EXPECT_EQ(run.line_text(16), "");
  EXPECT_EQ(run.cursor(), (ScreenPosition{16, 1}));
  // value_or("") lets a missing P1 read as empty here.
  EXPECT_EQ(directory.read("P1").value_or("").find('\x1a'), std::string::npos);
}

TEST(ProgramDialogueTest, StreamModeRunWritesTheSameListing) {
  ScratchDirectory directory;
  const PipedResult result = run_piped(counttab_in(directory), input_lines(example_values()));
  EXPECT_EQ(exit_status(result.status), 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(directory.read("P1"), example_listing(14));
}

TEST(ProgramDialogueTest, AnExistingListingIsReplacedByThisRunsLines) {
  ScratchDirectory directory;
  // At 5000 bytes the old content is longer than the listing, so equality shows the file was cut
  // to the new length and not just overwritten from its start.
  directory.write("P1", std::string(5000, 'x'));
  const PipedResult result = run_piped(counttab_in(directory), input_lines(example_values()));
  EXPECT_EQ(exit_status(result.status), 0) << result.err;
  EXPECT_EQ(directory.read("P1"), example_listing(14));
}

TEST(ProgramDialogueTest, ASymbolicLinkNamedP1IsFollowed) {
  ScratchDirectory directory;
  // The link target is relative, so it resolves inside the scratch directory.
  ASSERT_EQ(::symlink("listing.asm", directory.file("P1").c_str()), 0);
  const PipedResult result = run_piped(counttab_in(directory), input_lines(example_values()));
  EXPECT_EQ(exit_status(result.status), 0) << result.err;
  EXPECT_EQ(directory.read("listing.asm"), example_listing(14));
}

// A zero crystal frequency is taken: every count is computed from zero.
TEST(ProgramDialogueTest, ZeroCrystalGivesZerosAndMinusThreeInEitherModel) {
  // The empty environment and "87=F" give the two arithmetic models.
  for (const std::vector<std::string>& environment :
       {std::vector<std::string>{}, std::vector<std::string>{"87=F"}}) {
    ScratchDirectory directory;
    auto values = example_values();
    values[0] = "0";
    const PipedResult result = run_piped(counttab_in(directory), input_lines(values), environment);
    EXPECT_EQ(exit_status(result.status), 0) << result.err;
    EXPECT_EQ(directory.read("P1"), zero_crystal_listing());
  }
}

TEST(ProgramDialogueTest, InputEndingEarlyEndsTheRunWithANoticeAndStatusOne) {
  ScratchDirectory directory;
  auto values = example_values();
  // This keeps the crystal and eight band values; the listing then ends after the first band's
  // seven lines.
  values.resize(9);
  const PipedResult result = run_piped(counttab_in(directory), input_lines(values));
  EXPECT_EQ(exit_status(result.status), 1);
  EXPECT_EQ(result.err, "counttab: input ended before the run was complete\n");
  EXPECT_EQ(directory.read("P1"), example_listing(7));
}

}  // namespace
}  // namespace counttab::testing
