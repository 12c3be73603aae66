#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "failure_message.hpp"
#include "listing_example.hpp"
#include "program_runs.hpp"

namespace counttab::testing {
namespace {

constexpr std::string_view kTableHeading =
    "counttab crystals: each crystal ranked by the largest error of its counts\n";
constexpr std::string_view kReportHeading = "counttab report: what the counts in P1 stand for\n";

// A piped run of counttab with these arguments, in a directory of its own.
PipedResult counttab_run(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& values,
                         const ScratchDirectory& directory = ScratchDirectory()) {
  auto argv = counttab_in(directory);
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return run_piped(argv, input_lines(values));
}

// The output from the given heading on; empty when it is not there.
std::string from_heading(const std::string& out, std::string_view heading) {
  const std::size_t start = out.find(heading);
  return start == std::string::npos ? std::string() : out.substr(start);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// An error in ppm as printed; "none" is worse than any.
double magnitude(const std::string& ppm) {
  return ppm == "none" ? std::numeric_limits<double>::infinity() : std::fabs(std::stod(ppm));
}

// A crystal table's row, by its fields.
struct TableRow {
  std::string worst;
  int line = 0;
  std::string value;
  std::string mean;
  int notes = 0;
  bool typed = false;
};

std::map<std::string, TableRow> table_rows(const std::string& table) {
  static const std::regex row_pattern(
      R"(^(\S+) +(\S+) +(\d+)  (low lo|low hi|high lo|high hi|low|high) +(\S+) +(\d+)(  typed)?$)");
  std::map<std::string, TableRow> rows;
  for (const std::string& line : lines_of(table)) {
    std::smatch m;
    if (!std::regex_match(line, m, row_pattern)) continue;
    rows[m[1]] = {m[2], std::stoi(m[3]), m[4], m[5], std::stoi(m[6]), m[7].matched};
  }
  return rows;
}

// A report's count rows: (line, value) and the error ppm; and its notes.
struct ReportFigures {
  std::map<std::pair<int, std::string>, std::string> errors;
  int notes = -1;
};

ReportFigures report_figures(const std::string& report) {
  static const std::regex row_pattern(
      R"(^ *(\d+)  (low lo|low hi|high lo|high hi|low|high) .* (\S+)$)");
  static const std::regex notes_pattern(
      R"(^notes \(P1 items db will not take as a byte\): (\d+)$)");
  ReportFigures figures;
  for (const std::string& line : lines_of(report)) {
    std::smatch m;
    if (std::regex_match(line, m, row_pattern)) figures.errors[{std::stoi(m[1]), m[2]}] = m[3];
    if (std::regex_match(line, m, notes_pattern)) figures.notes = std::stoi(m[1]);
  }
  return figures;
}

// The row's figures are the report's: its worst error is the error of the
// count it names, none of the twelve is larger, the mean is that of the
// twelve (to the report's rounding), the notes are the report's.
void expect_row_is_the_report(const TableRow& row, const std::string& report,
                              const std::string& crystal) {
  const ReportFigures figures = report_figures(report);
  ASSERT_EQ(figures.errors.size(), 12U) << report;
  EXPECT_EQ(figures.errors.at({row.line, row.value}), row.worst) << crystal;
  double sum = 0;
  for (const auto& [count, ppm] : figures.errors) {
    EXPECT_LE(magnitude(ppm), magnitude(row.worst)) << crystal << " line " << count.first;
    sum += magnitude(ppm);
  }
  EXPECT_NEAR(std::stod(row.mean), sum / 12, 0.1) << crystal;
  EXPECT_EQ(row.notes, figures.notes) << crystal;
}

// After the dialogue of a run without options; the typed crystal's row is
// the report's, and so is each listed crystal's row the report of a run
// typed with that crystal: the real program both ways.
TEST(ProgramCrystalsTest, EachRowIsTheReportOfARunTypedWithItsCrystal) {
  const PipedResult plain = counttab_run({}, example_values());
  ScratchDirectory directory;
  const PipedResult ranked = counttab_run({"--crystals"}, example_values(), directory);
  EXPECT_EQ(exit_status(ranked.status), 0) << ranked.err;
  EXPECT_EQ(ranked.err, "");
  const std::string table = from_heading(ranked.out, kTableHeading);
  EXPECT_EQ(ranked.out, plain.out + table);
  EXPECT_EQ(directory.read("P1"), example_listing(14));
  const auto rows = table_rows(table);
  EXPECT_EQ(rows.size(), lines_of(table).size() - 5);
  EXPECT_GE(rows.size(), 30U);

  ASSERT_TRUE(rows.contains("12000000"));
  EXPECT_TRUE(rows.at("12000000").typed);
  const PipedResult reported = counttab_run({"--report"}, example_values());
  expect_row_is_the_report(rows.at("12000000"), reported.out, "12000000");

  for (const std::string crystal : {"11059200", "3579545", "14318180", "4194304", "1000000"}) {
    ASSERT_TRUE(rows.contains(crystal)) << crystal;
    EXPECT_FALSE(rows.at(crystal).typed);
    auto values = example_values();
    values[0] = crystal;
    const PipedResult own = counttab_run({"--report"}, values);
    EXPECT_EQ(exit_status(own.status), 0) << own.err;
    expect_row_is_the_report(rows.at(crystal), own.out, crystal);
  }
}

// Ranked by the magnitude of the worst error, then by crystal.
TEST(ProgramCrystalsTest, RowsAreRankedByTheWorstErrorThenByCrystal) {
  const PipedResult ranked = counttab_run({"--crystals"}, example_values());
  std::vector<std::pair<double, double>> keys;
  for (const std::string& line : lines_of(from_heading(ranked.out, kTableHeading))) {
    const auto row = table_rows(line);
    if (row.size() == 1) {
      keys.emplace_back(magnitude(row.begin()->second.worst), std::stod(row.begin()->first));
    }
  }
  ASSERT_GE(keys.size(), 30U);
  EXPECT_TRUE(std::ranges::is_sorted(keys));
}

// With both, the table follows the report after a blank line.
TEST(ProgramCrystalsTest, WithTheReportTheTableComesAfterIt) {
  const PipedResult reported = counttab_run({"--report"}, example_values());
  const PipedResult ranked = counttab_run({"--crystals"}, example_values());
  const PipedResult both = counttab_run({"--crystals", "--report"}, example_values());
  EXPECT_EQ(exit_status(both.status), 0) << both.err;
  EXPECT_EQ(both.out, reported.out + "\n" + from_heading(ranked.out, kTableHeading));
}

// 40 MHz / 12 / 1e-37 is beyond the singles: its row is the fault a run
// typed with 40 MHz ends with, and ranks last. 1 Hz cannot step 0.008 Hz at
// all (no frequency), which ranks after 2 Hz, which can.
TEST(ProgramCrystalsTest, AFaultIsTheRunsFaultAndRanksLast) {
  const std::vector<std::string> values{"1",     "1e-37", "0.001", "0.001", "0.001",
                                        "0.008", "0.008", "0.001", "0.001", "0.001",
                                        "0.001", "0.001", "0.001"};
  ScratchDirectory directory;
  directory.write("list.txt", "40000000\r\n2\r\n");
  const PipedResult ranked =
      counttab_run({"--crystals=" + directory.file("list.txt")}, values, directory);
  EXPECT_EQ(exit_status(ranked.status), 0) << ranked.err;
  const auto lines = lines_of(from_heading(ranked.out, kTableHeading));
  ASSERT_EQ(lines.size(), 8U) << ranked.out;
  EXPECT_TRUE(lines[5].starts_with("2 ")) << lines[5];
  EXPECT_TRUE(lines[6].starts_with("1 ")) << lines[6];
  EXPECT_TRUE(lines[6].find(" none ") != std::string::npos) << lines[6];
  EXPECT_TRUE(lines[6].ends_with("  typed")) << lines[6];
  const std::string message = failure_message(6, 270);
  EXPECT_EQ(lines[7], "40000000    fault 6: " + message.substr(0, message.size() - 1));

  auto typed = values;
  typed[0] = "40000000";
  const PipedResult own = counttab_run({"--report", "--crystals"}, typed);
  EXPECT_EQ(exit_status(own.status), 6);
  EXPECT_TRUE(own.out.ends_with("\n" + message + "\n")) << own.out;
}

TEST(ProgramCrystalsTest, ABadListLineRefusesTheCommandLineBeforeAnythingIsAsked) {
  ScratchDirectory directory;
  directory.write("list.txt", "12000000\n\n12 MHz\n4000000\n");
  const std::string list = directory.file("list.txt");
  const PipedResult refused = counttab_run({"--crystals=" + list}, example_values(), directory);
  EXPECT_EQ(exit_status(refused.status), 2);
  EXPECT_EQ(refused.err, "counttab: " + list + ", line 3: '12 MHz' is not a frequency in hertz\n");
  EXPECT_EQ(refused.out, "");
  EXPECT_FALSE(directory.read("P1").has_value());

  const PipedResult missing =
      counttab_run({"--crystals=" + directory.file("none.txt")}, example_values(), directory);
  EXPECT_EQ(exit_status(missing.status), 2);
  EXPECT_EQ(missing.err, "counttab: cannot read the crystal list '" + directory.file("none.txt") +
                             "': No such file or directory\n");
  EXPECT_EQ(missing.out, "");
}

// --- The list's size ---

// The largest list read, as documented.
constexpr std::size_t kListLimit = std::size_t{64} << 20U;

// A file of `size` zero bytes, sparse, so that it costs no disk.
std::string zeros_file(const ScratchDirectory& directory, std::size_t size) {
  std::string name = directory.file("zeros" + std::to_string(size));
  directory.write("zeros" + std::to_string(size), "");
  EXPECT_EQ(::truncate(name.c_str(), static_cast<off_t>(size)), 0);
  return name;
}

// The prefix for counttab_in that caps the program's address space. The
// sanitizers reserve more address space than any cap leaves: none there.
std::vector<std::string> memory_cap(std::size_t bytes) {
#ifdef __SANITIZE_ADDRESS__
  static_cast<void>(bytes);
  return {};
#else
  return {"/usr/bin/prlimit", "--as=" + std::to_string(bytes)};
#endif
}

bool memory_can_be_capped() {
  return !memory_cap(1).empty();
}

// Past the limit nothing is asked and P1 is not touched, whatever the file
// is; a device that never ends is read no further than the limit (the cap on
// memory would end the program otherwise).
TEST(ProgramCrystalsTest, AListLargerThanTheLimitIsRefused) {
  ScratchDirectory directory;
  for (const std::string& list : {std::string("/dev/zero"), std::string("/dev/urandom"),
                                  zeros_file(directory, kListLimit + 1)}) {
    SCOPED_TRACE(list);
    auto argv = counttab_in(directory, memory_cap(std::size_t{512} << 20U));
    argv.push_back("--crystals=" + list);
    const PipedResult refused = run_piped(argv, input_lines(example_values()));
    EXPECT_EQ(exit_status(refused.status), 2);
    EXPECT_EQ(refused.err, "counttab: the crystal list '" + list + "' is larger than 64 MiB\n");
    EXPECT_EQ(refused.out, "");
    EXPECT_FALSE(directory.read("P1").has_value());
  }
  // At the limit the list is read, and refused for what it holds.
  const std::string at_limit = zeros_file(directory, kListLimit);
  std::string zeros;
  for (int i = 0; i < 64; ++i) zeros += "\\x00";
  const PipedResult read = counttab_run({"--crystals=" + at_limit}, example_values(), directory);
  EXPECT_EQ(exit_status(read.status), 2);
  EXPECT_EQ(read.err,
            "counttab: " + at_limit + ", line 1: '" + zeros + "'... is not a frequency in hertz\n");
  EXPECT_FALSE(directory.read("P1").has_value());
}

// --- What a refused line shows ---

// Bytes that would act on a terminal, or stand for something else than
// themselves, are escaped; a long line is cut, the cut marked.
TEST(ProgramCrystalsTest, ARefusedLineIsQuotedWithItsBytesEscaped) {
  const struct {
    std::string line;
    std::string quoted;
  } cases[] = {
      {"\x1b]0;title\x07\x1b[2J", R"('\x1b]0;title\x07\x1b[2J')"},
      {"12\\x1b", R"('12\\x1b')"},
      {"12 \xD0\x9C\xD0\x93\xD1\x86", R"('12 \xd0\x9c\xd0\x93\xd1\x86')"},
      {"1\t2\x7f\x01", R"('1\x092\x7f\x01')"},
      {std::string(64, '7') + "x", "'" + std::string(64, '7') + "'..."},
      {std::string(63, '7') + "x", "'" + std::string(63, '7') + "x'"},
      {std::string(63, '7') + "\x1b" + std::string(1000, '7'),
       "'" + std::string(63, '7') + "\\x1b'..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quoted);
    ScratchDirectory directory;
    directory.write("list.txt", "12000000\r\n" + c.line + "\r\n");
    const std::string list = directory.file("list.txt");
    const PipedResult refused = counttab_run({"--crystals=" + list}, example_values(), directory);
    EXPECT_EQ(exit_status(refused.status), 2);
    EXPECT_EQ(refused.err,
              "counttab: " + list + ", line 2: " + c.quoted + " is not a frequency in hertz\n");
  }
}

// At a terminal the line neither retitles nor clears it: the message stands
// on the screen as text, no control sequence reaches the terminal.
TEST(ProgramCrystalsTest, ARefusedLineCannotActOnTheTerminal) {
  ScratchDirectory directory;
  directory.write("list.txt", "\x1b]0;title\x07\x1b[2J\n");
  auto argv = counttab_in(directory);
  argv.push_back("--crystals=list.txt");
  PtyOptions options;
  options.columns = 120;
  options.screen_setup = "earlier text\r\n";
  PtyHarness run(argv, options);
  EXPECT_EQ(exit_status(run.wait_exit()), 2);
  EXPECT_EQ(run.line_text(1), "earlier text") << run.screen_dump();
  EXPECT_EQ(run.line_text(2),
            R"(counttab: list.txt, line 1: '\x1b]0;title\x07\x1b[2J' is not a frequency in hertz)")
      << run.screen_dump();
  EXPECT_EQ(run.output().find('\x1b'), std::string::npos);
  EXPECT_TRUE(same_modes(run.modes_before(), run.modes_now()));
}

// --- Byte-order marks ---

std::string utf16(std::string_view ascii_or_utf8, bool little_endian);

// As Notepad and PowerShell write a list: with a UTF-8 mark, or in UTF-16
// with its mark in either order, CR LF line ends. The crystals are those of
// the plain list; a character beyond ASCII in UTF-16 is no ASCII, as on
// standard input, and such a line no number.
TEST(ProgramCrystalsTest, AListWithAByteOrderMarkIsReadForItsText) {
  const std::string list = "11059200\r\n  4000000 \r\n\r\n3579545\r\n";
  ScratchDirectory plain_directory;
  plain_directory.write("list.txt", list);
  const PipedResult plain =
      counttab_run({"--crystals=list.txt"}, example_values(), plain_directory);
  ASSERT_EQ(exit_status(plain.status), 0) << plain.err;
  ASSERT_NE(plain.out.find("\n3579545 "), std::string::npos) << plain.out;
  const struct {
    const char* name;
    std::string bytes;
  } marked[] = {
      {"UTF-8", "\xEF\xBB\xBF" + list},
      {"UTF-16 little-endian", "\xFF\xFE" + utf16(list, true)},
      {"UTF-16 big-endian", "\xFE\xFF" + utf16(list, false)},
  };
  for (const auto& c : marked) {
    SCOPED_TRACE(c.name);
    ScratchDirectory directory;
    directory.write("list.txt", c.bytes);
    const PipedResult read = counttab_run({"--crystals=list.txt"}, example_values(), directory);
    EXPECT_EQ(exit_status(read.status), 0) << read.err;
    EXPECT_EQ(read.err, "");
    EXPECT_EQ(read.out, plain.out);
    EXPECT_EQ(directory.read("P1"), example_listing(14));
  }
  for (const bool little_endian : {true, false}) {
    ScratchDirectory directory;
    directory.write("list.txt", (little_endian ? "\xFF\xFE" : "\xFE\xFF") +
                                    utf16("12000000\r\n12 МГц\r\n", little_endian));
    const PipedResult refused = counttab_run({"--crystals=list.txt"}, example_values(), directory);
    EXPECT_EQ(exit_status(refused.status), 2);
    EXPECT_EQ(refused.err,
              R"(counttab: list.txt, line 2: '12 \xff\xff\xff' is not a frequency in hertz)"
              "\n");
  }
}

// The text in UTF-16 without a mark: ASCII and the Cyrillic letters of the
// tests (two UTF-8 bytes each, U+0400 to U+04FF).
std::string utf16(std::string_view ascii_or_utf8, bool little_endian) {
  std::string bytes;
  for (std::size_t i = 0; i < ascii_or_utf8.size(); ++i) {
    auto unit = static_cast<unsigned char>(ascii_or_utf8[i]);
    unsigned code = unit;
    if (unit >= 0x80) {
      code = (unit & 0x1FU) << 6U | (static_cast<unsigned char>(ascii_or_utf8[++i]) & 0x3FU);
    }
    const char high = static_cast<char>(code >> 8U);
    const char low = static_cast<char>(code & 0xFFU);
    bytes += little_endian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

// --- Memory that runs out ---

// Before the run, while the list is read: the message and status 1, nothing
// asked, P1 not touched.
TEST(ProgramCrystalsTest, MemoryThatRunsOutReadingTheListEndsWithAMessage) {
  if (!memory_can_be_capped()) GTEST_SKIP() << "the sanitizers' address space cannot be capped";
  ScratchDirectory directory;
  auto argv = counttab_in(directory, memory_cap(std::size_t{16} << 20U));
  argv.push_back("--crystals=" + zeros_file(directory, std::size_t{40} << 20U));
  const PipedResult ended = run_piped(argv, input_lines(example_values()));
  EXPECT_EQ(exit_status(ended.status), 1);
  EXPECT_EQ(ended.err, "counttab: out of memory\n");
  EXPECT_EQ(ended.out, "");
  EXPECT_FALSE(directory.read("P1").has_value());
}

// A million crystals, read and taken, whose table does not fit after a run at
// a terminal: P1 complete, the message on the screen, the terminal given back.
TEST(ProgramCrystalsTest, MemoryThatRunsOutAfterTheRunEndsWithTheTerminalGivenBack) {
  if (!memory_can_be_capped()) GTEST_SKIP() << "the sanitizers' address space cannot be capped";
  ScratchDirectory directory;
  std::string list;
  for (int i = 0; i < 1000000; ++i) list += std::to_string(1000000 + i) + "\n";
  directory.write("list.txt", list);
  auto argv = counttab_in(directory, memory_cap(std::size_t{48} << 20U));
  argv.push_back("--crystals=list.txt");
  PtyHarness run(argv);
  ASSERT_TRUE(answer_entries(run, example_values(), 13)) << run.screen_dump();
  expect_terminal_run_ended(run, 1, directory, example_listing(14));
  expect_dialogue_on_screen(run, example_values());
  EXPECT_EQ(run.line_text(16), "counttab: out of memory") << run.screen_dump();
}

// `counttab --report --crystals > file` at a terminal: the dialogue on the
// screen, the report and the table in the file.
TEST(ProgramCrystalsTest, RedirectedAtATerminalTheTableGoesToTheFile) {
  const PipedResult both = counttab_run({"--report", "--crystals"}, example_values());
  ScratchDirectory directory;
  PtyHarness run(
      counttab_in(directory, {"/bin/sh", "-c", "exec \"$0\" --report --crystals > out"}));
  ASSERT_TRUE(answer_entries(run, example_values(), 13)) << run.screen_dump();
  expect_terminal_run_ended(run, 0, directory, example_listing(14));
  expect_dialogue_on_screen(run, example_values());
  EXPECT_EQ(run.line_text(16), "");
  EXPECT_EQ(directory.read("out"), from_heading(both.out, kReportHeading));
}

}  // namespace
}  // namespace counttab::testing
