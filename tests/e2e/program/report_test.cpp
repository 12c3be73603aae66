/*
 * End-to-end tests of counttab's --report option on the listing example. The report must equal
 * kExampleReport byte for byte and come after the whole dialogue, and a run that ends in a fault
 * must write none. Stream runs compare standard output with a plain run made in a separate
 * directory. Terminal runs send the report to a file through a shell redirection, to the terminal
 * itself, or to /dev/full to see a write failure told on the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing_example.hpp"
#include "program_runs.hpp"

namespace counttab::testing {
namespace {

// The report of the listing example, whole.
constexpr char kExampleReport[] =
    "counttab report: what the counts in P1 stand for\n"
    "Frequencies and errors are worked out in double precision, apart from the\n"
    "arithmetic that makes P1; the counts are P1's own.\n"
    "\n"
    "crystal: typed 12000000, stored 12000000 Hz\n"
    "\n"
    "band 1, P1 lines 1 to 7\n"
    "line  value    typed  stored  in P1       whole  gives Hz     error ppm\n"
    "   1  low lo   1000   1000     3 , 232     1000  1000                 0\n"
    "   2  low hi   2000   2000     1 , 244      500  2000                 0\n"
    "   3  high lo  3000   3000     1 , 77       333  3003.003003    +1001.0\n"
    "   4  high hi  4000   4000     0 , 250      250  4000                 0\n"
    "   5  low      500    500      59                504.0322581    +8064.5\n"
    "   5  high     1000   1000     28                1008.064516    +8064.5\n"
    "\n"
    "band 2, P1 lines 8 to 14\n"
    "line  value    typed  stored  in P1       whole  gives Hz     error ppm\n"
    "   8  low lo   100    100      39 , 16    10000  100                  0\n"
    "   9  low hi   150    150      26 , 11     6667  149.9925004      -50.0\n"
    "  10  high lo  200    200      19 , 136    5000  200                  0\n"
    "  11  high hi  300    300      13 , 5      3333  300.030003      +100.0\n"
    "  12  low      50     50       622               50                   0\n"
    "      note: step count 622 is above 255\n"
    "  12  high     100    100      309               100.1602564    +1602.6\n"
    "      note: step count 309 is above 255\n"
    "\n"
    "notes (P1 items db will not take as a byte): 2\n";

// counttab started by a shell with its standard output sent to `target`.
std::vector<std::string> counttab_reporting_to(const ScratchDirectory& directory,
                                               const std::string& target) {
  // counttab_in appends the program path as $0, and exec keeps the exit status counttab's own;
  // `target` is pasted into the shell command unquoted, so it must be one plain word.
  return counttab_in(directory, {"/bin/sh", "-c", "exec \"$0\" --report > " + target});
}

std::string with_crlf(const std::string& text) {
  std::string converted;
  // Each "\n" becomes "\r\n", the form the terminal's line-end translation gives the report on its
  // way to the screen.
  for (const char c : text) converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return converted;
}

// In stream mode the report follows the dialogue on standard output, which is
// otherwise what a run without the option writes.
TEST(ProgramReportTest, StreamModeReportFollowsTheDialogue) {
  // The plain run has a directory of its own, so both runs start without a P1.
  ScratchDirectory plain_directory;
  const PipedResult plain = run_piped(counttab_in(plain_directory), input_lines(example_values()));
  ScratchDirectory directory;
  auto argv = counttab_in(directory);
  argv.push_back("--report");
  const PipedResult reported = run_piped(argv, input_lines(example_values()));
  EXPECT_EQ(exit_status(reported.status), 0) << reported.err;
  EXPECT_EQ(reported.err, "");
  // The report is appended straight after the dialogue, with nothing between them.
  EXPECT_EQ(reported.out, plain.out + kExampleReport);
  EXPECT_EQ(directory.read("P1"), example_listing(14));
}

TEST(ProgramReportTest, AFaultLeavesNoReport) {
  auto values = example_values();
  // With the fifth value (band 1's fourth prompt) set to 0, the run must end with status 11 after
  // three P1 lines; the --report run must write exactly what the plain run writes.
  values[4] = "0";
  ScratchDirectory plain_directory;
  const PipedResult plain = run_piped(counttab_in(plain_directory), input_lines(values));
  ScratchDirectory directory;
  auto argv = counttab_in(directory);
  argv.push_back("--report");
  const PipedResult reported = run_piped(argv, input_lines(values));
  EXPECT_EQ(exit_status(reported.status), 11);
  EXPECT_EQ(reported.out, plain.out);
  EXPECT_EQ(directory.read("P1"), example_listing(3));
}

// `counttab --report > file` at a terminal: the dialogue as always on the
// screen, the report in the file.
TEST(ProgramReportTest, RedirectedReportLeavesTheDialogueOnTheScreen) {
  ScratchDirectory directory;
  PtyHarness run(counttab_reporting_to(directory, "report.txt"));
  // All 13 values are typed; the fourteenth P1 line comes from the run itself.
  ASSERT_TRUE(answer_entries(run, example_values(), 13)) << run.screen_dump();
  expect_terminal_run_ended(run, 0, directory, example_listing(14));
  expect_dialogue_on_screen(run, example_values());
  EXPECT_EQ(run.line_text(16), "");
  EXPECT_EQ(run.cursor(), (ScreenPosition{16, 1}));
  EXPECT_EQ(directory.read("report.txt"), kExampleReport);
}

// With standard output on the terminal, the report comes once the terminal is
// given back: after the last control sequence, through the terminal's own
// line-end translation.
TEST(ProgramReportTest, ReportOnTheTerminalComesAfterItIsGivenBack) {
  ScratchDirectory directory;
  auto argv = counttab_in(directory);
  argv.push_back("--report");
  PtyHarness run(argv);
  ASSERT_TRUE(answer_entries(run, example_values(), 13)) << run.screen_dump();
  EXPECT_EQ(exit_status(run.wait_exit()), 0);
  const std::string output = run.output();
  const std::string report = with_crlf(kExampleReport);
  // The report must be the final bytes of the output, and the last escape byte must lie before it,
  // so every control sequence precedes the report.
  ASSERT_GE(output.size(), report.size());
  EXPECT_EQ(output.substr(output.size() - report.size()), report);
  EXPECT_LT(output.rfind('\x1b'), output.size() - report.size());
  EXPECT_EQ(run.line_text(24), "notes (P1 items db will not take as a byte): 2")
      << run.screen_dump();
}

TEST(ProgramReportTest, AReportThatCannotBeWrittenIsTold) {
  ScratchDirectory directory;
  // Every write to /dev/full fails with "No space left on device", so the report fails while P1 is
  // still made in full.
  PtyHarness run(counttab_reporting_to(directory, "/dev/full"));
  ASSERT_TRUE(answer_entries(run, example_values(), 13)) << run.screen_dump();
  expect_terminal_run_ended(run, 3, directory, example_listing(14));
  EXPECT_EQ(run.line_text(16), "counttab: cannot write standard output: No space left on device")
      << run.screen_dump();
}

}  // namespace
}  // namespace counttab::testing
