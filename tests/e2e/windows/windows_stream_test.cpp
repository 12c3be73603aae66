#include <gtest/gtest.h>

#include <tuple>

#include "fault_cases.hpp"
#include "listing_example.hpp"
#include "p1_cases.hpp"
#include "stream_cases.hpp"
#include "windows_runs.hpp"

namespace counttab::testing {
namespace {

// The same input to counttab.exe and to the Linux program, each in a
// directory of its own.
struct BothRuns {
  PipedResult windows;
  PipedResult linux;
  std::optional<std::string> windows_listing;
  std::optional<std::string> linux_listing;
};

BothRuns run_both(const std::string& input, const std::vector<std::string>& settings = {},
                  const std::vector<std::string>& arguments = {}) {
  ScratchDirectory windows_directory;
  ScratchDirectory linux_directory;
  PipedResult windows =
      run_piped(windows_counttab_in(windows_directory, settings, arguments), input);
  PipedResult linux = run_piped(linux_counttab_in(linux_directory, arguments), input, settings);
  return {std::move(windows), std::move(linux), windows_directory.read("P1"),
          linux_directory.read("P1")};
}

TEST(WindowsStreamTest, TheExampleGivesTheLinuxBytesAndListing) {
  const BothRuns runs = run_both(input_lines(example_values()));
  EXPECT_EQ(exit_status(runs.windows.status), 0) << runs.windows.err;
  EXPECT_EQ(runs.windows.err, "");
  EXPECT_EQ(runs.windows.out, runs.linux.out);
  EXPECT_EQ(runs.windows_listing, example_listing(14));
  EXPECT_EQ(runs.linux_listing, example_listing(14));
}

// --lang=en: the English prompts and labels, the Linux program's bytes, the
// same P1.
TEST(WindowsStreamTest, InEnglishTheDialogueIsTheLinuxOneAndP1TheSame) {
  const BothRuns runs = run_both(input_lines(example_values()), {}, {"--lang=en"});
  EXPECT_EQ(exit_status(runs.windows.status), 0) << runs.windows.err;
  EXPECT_EQ(runs.windows.err, "");
  EXPECT_EQ(runs.windows.out, stream_dialogue(example_values(), english_dialogue()));
  EXPECT_EQ(runs.windows.out, runs.linux.out);
  EXPECT_EQ(runs.windows_listing, example_listing(14));
}

// The report and the crystal table, worked out in doubles and printed by the
// C library, as texts or as the JSON document: the same bytes as on Linux,
// with either arithmetic.
TEST(WindowsStreamTest, TheReportAndTheCrystalTableAreTheLinuxBytes) {
  const struct {
    std::vector<std::string> arguments;
    std::string_view part;
  } cases[] = {
      {{"--report", "--crystals"}, "counttab crystals: "},
      {{"--json", "--crystals"}, "\n  \"crystals\": [\n"},
  };
  for (const auto& c : cases) {
    for (const auto& settings : {std::vector<std::string>{}, std::vector<std::string>{"87=F"}}) {
      SCOPED_TRACE(c.arguments.front() + (settings.empty() ? "" : " 87=F"));
      const BothRuns runs = run_both(input_lines(example_values()), settings, c.arguments);
      EXPECT_EQ(exit_status(runs.windows.status), 0) << runs.windows.err;
      EXPECT_EQ(runs.windows.err, "");
      EXPECT_NE(runs.linux.out.find(c.part), std::string::npos) << runs.linux.out;
      EXPECT_EQ(runs.windows.out, runs.linux.out);
    }
  }
}

// A list written by a Windows editor is read as on Linux, and its bad line
// refuses the command line in the same words.
TEST(WindowsStreamTest, ACrystalListIsReadAsOnLinux) {
  for (const std::string& list :
       {std::string("4000000\r\n11059200\r\n"), std::string("4000000\r\n\r\n4 MHz\r\n")}) {
    ScratchDirectory windows_directory;
    ScratchDirectory linux_directory;
    windows_directory.write("list.txt", list);
    linux_directory.write("list.txt", list);
    const std::string input = input_lines(example_values());
    const PipedResult windows =
        run_piped(windows_counttab_in(windows_directory, {}, {"--crystals=list.txt"}), input);
    const PipedResult linux =
        run_piped(linux_counttab_in(linux_directory, {"--crystals=list.txt"}), input);
    EXPECT_EQ(exit_status(windows.status), exit_status(linux.status)) << windows.err;
    EXPECT_EQ(windows.out, linux.out);
    EXPECT_EQ(windows.err, linux.err);
  }
}

// Typed values with CR LF line ends, as a Windows editor saves them.
TEST(WindowsStreamTest, LinesEndingInCarriageReturnLineFeedAreTheSameValues) {
  std::string input;
  for (const std::string& value : example_values()) input += value + "\r\n";
  ScratchDirectory directory;
  const PipedResult run = run_piped(windows_counttab_in(directory), input);
  EXPECT_EQ(exit_status(run.status), 0) << run.err;
  EXPECT_EQ(directory.read("P1"), example_listing(14));
}

// DEL, Ctrl+Z, UTF-16 and lines too long: the Linux program's output, status,
// notice and listing.
TEST(WindowsStreamTest, EdgesOfTheTextEndAsOnLinux) {
  for (const StreamCase& c : stream_edge_cases()) {
    SCOPED_TRACE(c.name);
    const BothRuns runs = run_both(c.input);
    EXPECT_EQ(exit_status(runs.windows.status), c.status) << runs.windows.err;
    EXPECT_EQ(runs.windows.err, c.err);
    EXPECT_EQ(runs.windows.out, runs.linux.out);
    if (c.listing_lines == 0) {
      EXPECT_FALSE(runs.windows_listing.has_value());
    } else {
      EXPECT_EQ(runs.windows_listing, example_listing(c.listing_lines));
    }
  }
}

// A closed standard stream is the null device, as on Linux: a complete run
// ends with 0, and a closed standard input is an empty one.
TEST(WindowsStreamTest, AClosedStandardStreamIsTheNullDevice) {
  struct Case {
    const char* closed;
    int status;
    std::size_t listing_lines;
  };
  for (const Case& c : {Case{"1>&-", 0, 14}, Case{"2>&-", 0, 14}, Case{"0<&-", 1, 0}}) {
    SCOPED_TRACE(c.closed);
    ScratchDirectory directory;
    const PipedResult run =
        run_piped(windows_counttab_redirected(directory, c.closed), input_lines(example_values()));
    EXPECT_EQ(exit_status(run.status), c.status) << run.err;
    if (c.listing_lines == 0) {
      EXPECT_FALSE(directory.read("P1").has_value());
    } else {
      EXPECT_EQ(directory.read("P1"), example_listing(c.listing_lines));
    }
  }
}

// --help speaks of what a Windows user has: Ctrl+Break, and the README that
// comes with the program; not the terminal's quit key nor man.
TEST(WindowsStreamTest, HelpNamesWhatWindowsHas) {
  ScratchDirectory directory;
  std::vector<std::string> argv = windows_counttab_in(directory);
  argv.push_back("--help");
  const PipedResult help = run_piped(argv, "");
  EXPECT_EQ(exit_status(help.status), 0) << help.err;
  for (const char* part : {"Ctrl+Break quits", "README.txt"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part << " in\n" << help.out;
  }
  for (const char* part : {"Ctrl+\\", "man "}) {
    EXPECT_EQ(help.out.find(part), std::string::npos) << part << " in\n" << help.out;
  }
}

class WindowsStreamFaultTest : public ::testing::TestWithParam<std::tuple<FaultCase, bool>> {};

// Every fault position, with either arithmetic: the Linux program's output,
// status and listing.
TEST_P(WindowsStreamFaultTest, EndsAsTheLinuxProgramDoes) {
  const auto& [c, software] = GetParam();
  const int fault = software ? c.software_fault : c.fault;
  auto values = example_values();
  values[c.entry] = c.value;
  const BothRuns runs = run_both(input_lines(values), software ? std::vector<std::string>{"87=F"}
                                                               : std::vector<std::string>{});
  expect_piped_fault(runs.windows, fault, c.position);
  EXPECT_EQ(runs.windows.out, runs.linux.out);
  if (c.lines_kept) {
    EXPECT_EQ(runs.windows_listing, example_listing(*c.lines_kept));
  } else {
    EXPECT_FALSE(runs.windows_listing.has_value());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowsStreamFaultTest,
                         ::testing::Combine(::testing::ValuesIn(kFaultCases), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "Software" : "Default");
                         });

// A full disk, a folder named P1, a read-only P1: the cases of the Linux program.
TEST(WindowsFileFaultTest, AnUnwritableP1Faults) {
  expect_file_fault_cases(System::kWindows,
                          [](const ScratchDirectory& directory, const FileFaultCase&) {
                            return windows_counttab_in(directory);
                          });
}

TEST(WindowsFileFaultTest, ASecondRunIsRefusedWhileTheFirstOwnsP1) {
  expect_a_second_run_refused_while_the_first_owns_p1(
      [](const ScratchDirectory& directory) { return windows_counttab_in(directory); });
}

// A hidden system P1 is replaced like any other (Windows refuses to create
// over one with normal attributes; the program opens it and cuts it instead).
TEST(WindowsFileFaultTest, AHiddenSystemP1IsWritten) {
  ScratchDirectory directory;
  directory.write("P1", old_table);
  const PipedResult marked = run_piped(
      {"/usr/bin/env", "-C", directory.path(), "wine", "cmd", "/c", "attrib +h +s P1"}, "");
  ASSERT_EQ(exit_status(marked.status), 0) << marked.err;
  const PipedResult run = run_piped(windows_counttab_in(directory), input_lines(example_values()));
  EXPECT_EQ(exit_status(run.status), 0) << run.out;
  EXPECT_EQ(directory.read("P1"), example_listing(14));
}

}  // namespace
}  // namespace counttab::testing
