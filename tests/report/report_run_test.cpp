/*
 * Runs the whole program over fakes with a report writer attached, and checks when the report
 * comes, what it holds and what the run does around it. The fixture swaps the program for one that
 * calls run_counttab_with_report. Its writer keeps each text it gets, notes whole.give_backs at
 * that moment and returns report_error as the write's result. Several tests then run a second
 * WholeRun with the plain program and require the same listing and screen, so the report must
 * leave the run itself unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.hpp"
#include "report/run_with_report.hpp"
#include "whole_run.hpp"

namespace counttab::testing {
namespace {

// A whole run over fakes whose report is kept, with the number of times the
// display had been given back when it came.
class ReportRunTest : public ::testing::Test {
 protected:
  ReportRunTest() {
    // The lambda captures this, so every run of this program writes into this fixture's fields. A
    // test sets report_error before run() to make the write fail; 0 lets it succeed.
    whole.program = [this](const process::StartUp& start_up, platform::FileSystem& files) {
      return report::run_counttab_with_report(start_up, files, {.report = true, .crystals = {}},
                                              [this](std::string_view text) {
                                                reports.emplace_back(text);
                                                give_backs_before_report = whole.give_backs;
                                                return report_error;
                                              });
    };
  }

  // Splits report number `report` at each '\n'. The loop stops once start passes the last line
  // end, so a final line end adds no empty entry. at() throws when fewer reports came.
  std::vector<std::string> lines(std::size_t report) const {
    std::vector<std::string> result;
    const std::string& text = reports.at(report);
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = text.find('\n', start);
      result.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return result;
  }

  // Looks in the first report only.
  bool holds_line(const std::string& line) const {
    const auto all = lines(0);
    return std::find(all.begin(), all.end(), line) != all.end();
  }

  WholeRun whole;
  std::vector<std::string> reports;
  // Stays -1 when no report comes, so a missing report cannot pass as zero give-backs.
  int give_backs_before_report = -1;
  int report_error = 0;
};

TEST_F(ReportRunTest, ACompleteRunReportsOnceAfterTheDisplayIsGivenBack) {
  const auto ended = whole.run(example_values());
  EXPECT_EQ(ended.exit_status, 0);
  EXPECT_EQ(ended.notice, "");
  ASSERT_EQ(reports.size(), 1U);
  // The report came after exactly one give-back, and no further give-back followed it.
  EXPECT_EQ(give_backs_before_report, 1);
  EXPECT_EQ(whole.give_backs, 1);
  EXPECT_EQ(lines(0).back(), "notes (P1 items db will not take as a byte): 2");

  // The dialogue and the listing are those of a run without the report.
  WholeRun plain;
  // A second run with the program that writes no report gives the reference listing and screen.
  plain.run(example_values());
  EXPECT_EQ(whole.file_system.content("P1"), plain.file_system.content("P1"));
  EXPECT_EQ(whole.file_system.content("P1"), example_listing(14));
  for (int line = 1; line <= 25; ++line) {
    EXPECT_EQ(whole.screen_line(line), plain.screen_line(line)) << "line " << line;
  }
  EXPECT_EQ(whole.screen.visible_cursor(), plain.screen.visible_cursor());
}

TEST_F(ReportRunTest, ShowsTheLineAsTypedBesideTheStoredSingle) {
  auto values = example_values();
  // Outer blanks are typed around the crystal, and the report shows the line without them.
  // 3579545.45 is stored as 3579545.5 because singles between 2^21 and 2^22 are 0.25 apart.
  values[0] = "  3579545.45 Hz";
  values[1] = "1E3";
  values[7] = "100 Hz ";
  EXPECT_EQ(whole.run(values).exit_status, 0);
  ASSERT_EQ(reports.size(), 1U);
  const auto all = lines(0);
  EXPECT_EQ(all.at(4), "crystal: typed 3579545.45 Hz, stored 3579545.5 Hz");
  // 3579545.5 / 12 / 1000 = 298.295...: 1 , 42 in the listing, 298 cycles.
  EXPECT_EQ(all.at(8), "   1  low lo   1E3     1000     1 , 42       298  1000.991471     +991.5");
  // Only the start is compared: the typed text has lost its trailing blank.
  EXPECT_EQ(all.at(17).substr(0, 32), "   8  low lo   100 Hz  100      ");
}

TEST_F(ReportRunTest, TheLowPartOf256IsNotedInEveryLineThatHasIt) {
  std::vector<std::string> values(13, "1");
  values[0] = "6140";
  EXPECT_EQ(whole.run(values).exit_status, 0);
  ASSERT_EQ(reports.size(), 1U);
  const std::string note =
      "      note: low part 256 is not a byte (remainder rounded up, nothing carried)";
  std::size_t notes = 0;
  // Counts lines equal to the note, so each line with a low part of 256 must carry its own note;
  // the closing tally counts the same notes.
  for (const std::string& line : lines(0)) notes += line == note;
  EXPECT_EQ(notes, 8U);
  EXPECT_EQ(lines(0).back(), "notes (P1 items db will not take as a byte): 8");
}

TEST_F(ReportRunTest, NoReportAfterAFaultOrAnEarlyEnd) {
  auto values = example_values();
  // A zero here ends the run with status 11 before any report.
  values[9] = "0";
  EXPECT_EQ(whole.run(values).exit_status, 11);
  EXPECT_TRUE(reports.empty());

  WholeRun early;
  // The copied program still captures this fixture, so a report from `early` would also land in
  // `reports`.
  early.program = whole.program;
  auto first = example_values();
  // Cut to ten values, the run ends early with status 1.
  first.resize(10);
  EXPECT_EQ(early.run(first).exit_status, 1);
  EXPECT_TRUE(reports.empty());
}

TEST_F(ReportRunTest, AReportThatCannotBeWrittenEndsAsOutputThatFailed) {
  // The writer fails with ENOSPC. The run ends as output that failed and carries that errno, yet
  // the listing has already been written in full.
  report_error = ENOSPC;
  const auto ended = whole.run(example_values());
  EXPECT_EQ(ended.exit_status, app::kOutputFailedStatus);
  EXPECT_EQ(ended.notice, app::kOutputFailedNotice);
  EXPECT_EQ(ended.notice_error, ENOSPC);
  EXPECT_EQ(reports.size(), 1U);
  EXPECT_EQ(whole.file_system.content("P1"), example_listing(14));
}

// With both, the crystal table follows the report after a blank line; its
// typed row has the report's worst error.
TEST_F(ReportRunTest, TheCrystalTableFollowsTheReport) {
  const std::vector<float> crystals{11059200, 4000000};
  // This writer always succeeds and leaves give_backs_before_report alone. `crystals` is captured
  // by reference and outlives both runs.
  whole.program = [&](const process::StartUp& start_up, platform::FileSystem& files) {
    return report::run_counttab_with_report(start_up, files, {.report = true, .crystals = crystals},
                                            [this](std::string_view text) {
                                              reports.emplace_back(text);
                                              return 0;
                                            });
  };
  EXPECT_EQ(whole.run(example_values()).exit_status, 0);
  ASSERT_EQ(reports.size(), 1U);
  const auto all = lines(0);
  const auto table =
      std::find(all.begin(), all.end(),
                "counttab crystals: each crystal ranked by the largest error of its counts");
  ASSERT_NE(table, all.end());
  EXPECT_EQ(*(table - 1), "");
  EXPECT_EQ(*(table - 2), "notes (P1 items db will not take as a byte): 2");
  EXPECT_TRUE(
      holds_line("   5  low      500    500      59                504.0322581    +8064.5"));
  // The table header and the seven lines after it end the report.
  EXPECT_EQ(all.end() - table, 8);
  // The typed crystal's row: the report's worst error, from the first of the
  // two counts that give it.
  const auto typed = std::find_if(
      table, all.end(), [](const std::string& line) { return line.starts_with("12000000 "); });
  ASSERT_NE(typed, all.end());
  std::istringstream fields(*typed);
  // Splits the row at blanks, so column widths play no part.
  const std::vector<std::string> row{std::istream_iterator<std::string>(fields), {}};
  EXPECT_EQ(row,
            (std::vector<std::string>{"12000000", "+8064.5", "5", "low", "1573.6", "2", "typed"}));

  WholeRun alone;
  std::vector<std::string> tables;
  alone.program = [&](const process::StartUp& start_up, platform::FileSystem& files) {
    // Crystals without the report: the writer is given the table alone.
    return report::run_counttab_with_report(
        start_up, files, {.report = false, .crystals = crystals}, [&](std::string_view text) {
          tables.emplace_back(text);
          return 0;
        });
  };
  EXPECT_EQ(alone.run(example_values()).exit_status, 0);
  ASSERT_EQ(tables.size(), 1U);
  std::string expected;
  // Rebuilds the table from the combined report with a line end after each line, so the table
  // written alone must match it byte for byte.
  for (auto line = table; line != all.end(); ++line) expected += *line + "\n";
  EXPECT_EQ(tables[0], expected);
}

}  // namespace
}  // namespace counttab::testing
