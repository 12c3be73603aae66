/*
 * Checks TerminalScreen, which lets a ScreenConsole drive a real terminal by writing control bytes
 * to a sink. Twin runs one console on a FakeScreen model and another on TerminalScreen. It feeds
 * the recorded bytes into an emulated terminal and compares the cursor and every cell through the
 * code page. Other tests pin the exact bytes of an echo and an erase, the colours, and the line
 * where the shell gets the terminal back.
 */
#include "terminal/terminal_screen.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/screen_console.hpp"
#include "emulated_screen.hpp"
#include "fake_screen.hpp"

namespace counttab::terminal {
namespace {

struct RecordingSink : ByteSink {
  std::vector<std::string> writes;
  void write_bytes(std::string_view bytes) override { writes.emplace_back(bytes); }
  std::string all() const {
    std::string a;
    for (const std::string& w : writes) a += w;
    return a;
  }
};

// The same console writes on a model screen and, through the terminal's
// bytes, on an emulated terminal: both must agree cell by cell.
struct Twin {
  CodePage page = CodePage::for_charset("UTF-8");
  testing::FakeScreen model;
  console::ScreenConsole model_console{model};
  RecordingSink sink;
  TerminalScreen terminal;
  console::ScreenConsole terminal_console{terminal};
  testing::EmulatedScreen emulator;

  Twin(int width, int height, ScreenPosition start)
      : model(width, height, start, ' '),
        terminal(sink, page, width, height, start),
        emulator(height, width) {
    emulator.feed(takeover_sequence(height, start));
  }

  void write(std::string_view text) {
    model_console.console_write(text);
    terminal_console.console_write(text);
    // Bytes are fed only after both consoles have written, and the record is then cleared, so each
    // write reaches the emulator once.
    for (const std::string& w : sink.writes) emulator.feed(w);
    sink.writes.clear();
  }

  void expect_same(const std::string& context) {
    ASSERT_EQ(emulator.cursor(), model.visible_cursor()) << context;
    for (int line = 1; line <= model.height(); ++line) {
      for (int column = 1; column <= model.width(); ++column) {
        const unsigned char byte = model.cell(line, column);
        const std::string shown = emulator.cell(line, column).text;
        // A cell the emulator never got has empty text and counts as a blank. The model holds ' '
        // there from its fill.
        ASSERT_EQ(shown.empty() ? " " : shown, page.glyph(byte))
            << context << " at " << line << "," << column;
      }
    }
  }
};

TEST(TerminalScreenTest, AnEchoedKeyIsOneByteInOneWrite) {
  Twin t(80, 25, {5, 10});
  t.write("7");
  t.sink.writes.clear();
  // After the first write the terminal's cursor already stands after the 7, so echoing the 8 needs
  // no cursor placement.
  t.terminal_console.console_write("8");
  EXPECT_EQ(t.sink.writes, (std::vector<std::string>{"8"}));
}

TEST(TerminalScreenTest, ErasingACharacterIsBackspaceBlankBackspace) {
  Twin t(80, 25, {5, 10});
  t.terminal_console.console_write("7");
  t.sink.writes.clear();
  for (const char* step : {"\x1d", " ", "\x1d"}) t.terminal_console.console_write(step);
  EXPECT_EQ(t.sink.writes, (std::vector<std::string>{"\b", " ", "\b"}));
}

TEST(TerminalScreenTest, TheLastColumnMovesTheCursorOnExplicitly) {
  Twin t(40, 25, {3, 40});
  t.write("x");
  EXPECT_EQ(t.emulator.cursor(), (ScreenPosition{4, 1}));
  t.expect_same("after the last column");
}

TEST(TerminalScreenTest, TextIsLightGreyOnBlack) {
  Twin t(80, 25, {1, 1});
  t.write("ab\r");
  for (const int column : {1, 2}) {
    const testing::ScreenCell c = t.emulator.cell(1, column);
    EXPECT_EQ(c.foreground, 7);
    EXPECT_EQ(c.background, 0);
  }
}

TEST(TerminalScreenTest, MatchesTheModelThroughWrapsScrollsAndMovesLeft) {
  std::mt19937 random(20240611);
  // "\r" and "\x1d" appear two and three times to make line ends and left moves common. "\x8f",
  // "\xe0" and "\xb3" are bytes the code page converts.
  const std::string alphabet = "abcXYZ019 -\r\r\x1d\x1d\x1d\x8f\xe0\xb3";
  for (int round = 0; round < 40; ++round) {
    const int width = round % 2 == 0 ? 80 : 40;
    const int height = round % 3 == 0 ? 25 : (round % 3 == 1 ? 30 : 20);
    const ScreenPosition start{static_cast<int>(random() % height) + 1,
                               static_cast<int>(random() % width) + 1};
    Twin t(width, height, start);
    for (int step = 0; step < 60; ++step) {
      std::string text;
      // Every tenth step writes up to 199 bytes to force wraps and scrolls; the others write up to
      // 5. The fixed seed makes a failing round repeat.
      const std::size_t length = random() % (step % 10 == 0 ? 200 : 6);
      for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
      t.write(text);
      t.expect_same("round " + std::to_string(round) + " step " + std::to_string(step));
      // An ASSERT inside expect_same returns only from that helper, so the test returns here to
      // stop at the first mismatch.
      if (HasFatalFailure()) return;
    }
  }
}

// Where the shell gets the terminal back: column 1 below both the cursor and
// the lowest line with the program's text; one past the screen means a scroll.
TEST(TerminalScreenTest, HandBackLineIsBelowEverythingTheProgramShowed) {
  struct Case {
    const char* name;
    ScreenPosition start;
    std::string text;
    int hand_back_line;
  };
  // Traces: "ab\r\r\r" from 10,1 ends at 13,1 below all text, giving 13. From 24,1, "a\r" and
  // "b\r" scroll twice, leaving the text on 22 and 23 and the cursor at 24,1, giving 24. From
  // 25,1, "P1" stays on 25 while the window scrolls, giving 26, one past the screen.
  const std::vector<Case> cases = {
      {"nothing written, cursor mid-line", {10, 5}, "", 11},
      {"nothing written, cursor in column 1", {10, 1}, "", 10},
      {"cursor in column 1 after a line end", {10, 1}, "ab\r", 11},
      {"cursor after text", {10, 1}, "ab", 11},
      {"empty lines of the program's own count", {10, 1}, "ab\r\r\r", 13},
      {"prompt kept on line 25, window scrolled", {25, 1}, "P1\rx\r", 26},
      {"text on the last window line", {24, 1}, "ab", 25},
      {"taller screen, start below the window", {28, 1}, "P1\rx", 29},
      {"text scrolled up from the window's bottom", {24, 1}, "a\rb\r", 24},
  };
  for (const Case& c : cases) {
    Twin t(80, c.start.line > 25 ? 30 : 25, c.start);
    t.write(c.text);
    EXPECT_EQ(t.terminal.hand_back_line(), c.hand_back_line) << c.name;
  }
}

TEST(TerminalScreenTest, RelocatingForgetsWhatWasShownBefore) {
  Twin t(80, 25, {25, 1});
  t.write("P1\r");
  t.terminal.relocate({20, 1});
  EXPECT_EQ(t.terminal.hand_back_line(), 20);
  t.terminal_console.restart_at({20, 1});
  t.terminal_console.console_write("x");
  EXPECT_EQ(t.terminal.hand_back_line(), 21);
}

}  // namespace
}  // namespace counttab::terminal
