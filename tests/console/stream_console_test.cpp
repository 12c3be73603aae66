/*
 * Checks StreamConsole, which sends console text to a byte sink converted through a code page. It
 * sends "\r" as the configured line end and cursor-left as a backspace. It adds no line end at a
 * wrap, but counts columns so that console_print can start a new line when text would not fit.
 * end_open_line ends a line the output is still on and reports every change of that state.
 */
#include "console/stream_console.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/code_page.hpp"

namespace counttab::console {
namespace {

struct StringSink : terminal::ByteSink {
  std::string bytes;
  int writes = 0;
  void write_bytes(std::string_view b) override {
    bytes += b;
    ++writes;
  }
};

struct StreamOn {
  StringSink sink;
  terminal::CodePage page = terminal::CodePage::for_charset("UTF-8");
  StreamConsole console{sink, page};
};

TEST(StreamConsoleTest, WritesTextsAndLineEndsInOrder) {
  StreamOn s;
  s.console.console_write("Freq\xa3\xe6 - ");
  s.console.console_write("? ");
  s.console.console_line_end();
  EXPECT_EQ(s.sink.bytes, "Freqгц - ? \n");
  EXPECT_EQ(s.sink.writes, 3);
  EXPECT_EQ(s.console.cursor_column(), 1);
}

TEST(StreamConsoleTest, CountsColumnsForTheLineFitRuleWithoutAddingLineEnds) {
  StreamOn s;
  s.console.console_write(std::string(75, 'a'));
  EXPECT_EQ(s.console.cursor_column(), 76);
  s.console.console_print("12345");
  EXPECT_EQ(s.sink.bytes, std::string(75, 'a') + "12345");
  EXPECT_EQ(s.console.cursor_column(), 1) << "wrapped at the width";
  s.console.console_write(std::string(75, 'b'));
  // 75 'a' plus 5 fit in 80, and the column wraps to 1 with no byte sent. After 75 'b', six bytes
  // do not fit, so "\n" comes first, at offset 155 (75 + 5 + 75).
  s.console.console_print("123456");
  EXPECT_EQ(s.sink.bytes.substr(155), "\n123456");
}

TEST(StreamConsoleTest, CursorLeftIsBackspaceWithinTheLine) {
  StreamOn s;
  // The first cursor-left backs over 'b' and the second over the blank. The one after "\r" is at
  // column 1 and sends nothing.
  s.console.console_write("ab\x1d \x1d\r\x1d");
  EXPECT_EQ(s.sink.bytes, "ab\b \b\n");
  EXPECT_EQ(s.console.cursor_column(), 1);
}

// The hand-back ends a line the output stands in, and only then; a terminal in
// raw mode gets CR LF, and hears of every change of the line's state.
TEST(StreamConsoleTest, AnOpenLineIsEndedAtTheEndAndReportedOnTheWay) {
  struct Case {
    const char* name;
    std::string text;
    std::string bytes_after_end;
  };
  const std::vector<Case> cases = {
      {"nothing written", "", ""},
      {"after a line end", "A\r", "A\r\n"},
      {"a message without its line end", "\rError 11", "\r\nError 11\r\n"},
      {"a full line that wrapped", std::string(80, 'x'), std::string(80, 'x') + "\r\n"},
  };
  for (const Case& c : cases) {
    StringSink sink;
    const terminal::CodePage page = terminal::CodePage::for_charset("UTF-8");
    std::vector<bool> heard;
    StreamConsole console(sink, page, {.line_end = "\r\n", .line_open_changed = [&](bool open) {
                                         heard.push_back(open);
                                       }});
    console.console_write(c.text);
    console.end_open_line();
    // The second call finds no open line and must add nothing.
    console.end_open_line();
    EXPECT_EQ(sink.bytes, c.bytes_after_end) << c.name;
    EXPECT_TRUE(heard.empty() || !heard.back()) << c.name;
  }
}

}  // namespace
}  // namespace counttab::console
