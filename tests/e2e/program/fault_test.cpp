#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <tuple>

#include "fault_cases.hpp"
#include "listing_example.hpp"
#include "program_runs.hpp"

namespace counttab::testing {
namespace {

class ProgramFaultTest : public ::testing::TestWithParam<std::tuple<FaultCase, bool>> {};

// The entry line, an empty line, then the message from column 1; the ending
// closes the listing with the lines before the fault and gives the terminal back.
TEST_P(ProgramFaultTest, EndsWithTheMessageTheStatusAndTheLinesBefore) {
  const auto& [c, software] = GetParam();
  const int fault = software ? c.software_fault : c.fault;
  auto values = example_values();
  values[c.entry] = c.value;
  ScratchDirectory directory;
  PtyOptions options;
  if (software) options.environment = {"87=F"};
  PtyHarness run(counttab_in(directory), options);
  ASSERT_TRUE(answer_entries(run, values, c.entries_asked)) << run.screen_dump();
  expect_terminal_run_ended(
      run, fault, directory,
      c.lines_kept ? std::optional(example_listing(*c.lines_kept)) : std::nullopt);

  EXPECT_EQ(run.line_text(c.message_line - 1), "") << run.screen_dump();
  expect_failure_on_line(run, c.message_line, fault, c.position);
  // The message ends without a line end: the hand-back writes one, so the
  // shell's prompt is not glued to it.
  EXPECT_EQ(run.cursor(), (ScreenPosition{c.message_line + 1, 1}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramFaultTest,
                         ::testing::Combine(::testing::ValuesIn(kFaultCases), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "Software" : "Default");
                         });

}  // namespace
}  // namespace counttab::testing
