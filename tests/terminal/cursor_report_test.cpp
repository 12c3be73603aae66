/*
 * Checks that CursorReportScanner, fed reads one by one, finds a cursor position report even when
 * it is split across reads, and returns every other byte in order. An unfinished report or a 0;0
 * position stays among those bytes.
 */
#include "terminal/cursor_report.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace counttab::terminal {
namespace {

TEST(CursorReportTest, FindsTheReportAndKeepsEveryOtherByteInOrder) {
  struct Case {
    std::vector<std::string> reads;
    std::optional<CursorPosition> report;
    std::string others;
  };
  const std::vector<Case> cases = {
      {{"\x1b[25;1R"}, CursorPosition{25, 1}, ""},
      {{"42\r\x1b[3;17R9"}, CursorPosition{3, 17}, "42\r9"},
      {{"1\x1b", "[1", "2;", "80", "R", "x"}, CursorPosition{12, 80}, "1x"},
      {{"\x1b[D\x1b[5;6R"}, CursorPosition{5, 6}, "\x1b[D"},  // a key's sequence first
      {{"\x1b[1;5D", "\x1b[2;3R"}, CursorPosition{2, 3}, "\x1b[1;5D"},
      {{"abc"}, std::nullopt, "abc"},
      {{"ab\x1b[12"}, std::nullopt, "ab\x1b[12"},  // cut off: keys after all
      {{"\x1b[0;0R"}, std::nullopt, "\x1b[0;0R"},
  };
  for (const Case& c : cases) {
    CursorReportScanner scanner;
    bool found = false;
    // found keeps only the last feed's answer, so the case whose last read is a separate "x" needs
    // feed to stay true once a report has been seen.
    for (const std::string& r : c.reads) found = scanner.feed(r);
    EXPECT_EQ(found, c.report.has_value());
    EXPECT_EQ(scanner.report(), c.report);
    EXPECT_EQ(scanner.other_bytes(), c.others);
  }
}

}  // namespace
}  // namespace counttab::terminal
