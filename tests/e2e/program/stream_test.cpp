// Values read from redirected input at its edges: bytes a terminal, DOS or
// PowerShell put into a text, and lines no entry can hold, never turn into a
// silently different value.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "failure_message.hpp"
#include "listing_example.hpp"
#include "program_runs.hpp"
#include "stepped_run.hpp"
#include "stream_cases.hpp"

namespace counttab::testing {
namespace {

TEST(ProgramStreamTest, EdgesOfTheTextGiveTheValuesMeantOrEndTheRun) {
  for (const StreamCase& c : stream_edge_cases()) {
    SCOPED_TRACE(c.name);
    ScratchDirectory directory;
    const PipedResult result = run_piped(counttab_in(directory), c.input);
    EXPECT_EQ(exit_status(result.status), c.status) << result.err;
    EXPECT_EQ(result.err, c.err);
    if (c.listing_lines == 0) {
      EXPECT_FALSE(directory.read("P1").has_value());
    } else {
      EXPECT_EQ(directory.read("P1"), example_listing(c.listing_lines));
    }
  }
}

// A script that discards the dialogue still learns why the status is not 0;
// where standard error is the dialogue's own file, the message comes once.
TEST(ProgramStreamTest, AFaultIsToldOnStandardErrorAsWell) {
  auto values = example_values();
  values[8] = "0";
  const std::string message = failure_message(11, 428);
  struct Case {
    std::string redirection;
    std::size_t in_dialogue;  // times the message is in the dialogue's stream
    std::size_t in_error;     // and in the test's standard error pipe
  };
  for (const Case& c : {Case{"> /dev/null", 0, 1}, Case{"", 1, 1}, Case{"2>&1", 1, 0}}) {
    SCOPED_TRACE("redirected: " + c.redirection);
    ScratchDirectory directory;
    const PipedResult result =
        run_piped(counttab_in(directory, redirected(c.redirection)), input_lines(values));
    EXPECT_EQ(exit_status(result.status), 11) << result.err;
    EXPECT_EQ(occurrences(result.out, message), c.in_dialogue) << result.out;
    EXPECT_EQ(occurrences(result.err, message), c.in_error) << result.err;
    EXPECT_EQ(directory.read("P1"), example_listing(8));
  }
}

// A program (or person) answering through pipes sees each question before the
// run waits for its answer, though the dialogue leaves in as few writes as that
// allows: every question ends in "? ", and the next value is only given once
// the question is out.
TEST(ProgramStreamTest, EachQuestionIsOutBeforeTheRunWaitsForItsAnswer) {
  ScratchDirectory directory;
  SteppedRun run(counttab_in(directory));
  const std::vector<std::string> values = example_values();
  for (std::size_t asked = 1; asked <= values.size(); ++asked) {
    SCOPED_TRACE("question " + std::to_string(asked));
    ASSERT_TRUE(run.output_eventually(
        [asked](std::string_view out) { return occurrences(out, "? ") == asked; }));
    run.feed(values[asked - 1] + "\n");
  }
  const PipedResult result = run.finish();
  EXPECT_EQ(exit_status(result.status), 0) << result.err;
  EXPECT_EQ(occurrences(result.out, "? "), values.size());
  EXPECT_EQ(directory.read("P1"), example_listing(example_lines().size()));
}

}  // namespace
}  // namespace counttab::testing
