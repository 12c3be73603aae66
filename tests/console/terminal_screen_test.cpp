#include "terminal/terminal_screen.hpp"

#include <gtest/gtest.h>
#include <vterm.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "console/screen_console.hpp"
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

// A terminal emulator to replay what the screen sent.
class Emulator {
 public:
  Emulator(int lines, int columns) : lines_(lines), columns_(columns) {
    vt_ = vterm_new(lines, columns);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
  }
  ~Emulator() { vterm_free(vt_); }
  void feed(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }
  VTermScreenCell cell(int line, int column) const {
    VTermScreenCell c;
    std::memset(&c, 0, sizeof c);
    vterm_screen_get_cell(screen_, VTermPos{line - 1, column - 1}, &c);
    return c;
  }
  testing::FakeScreen::Position cursor() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return {pos.row + 1, pos.col + 1};
  }

 private:
  int lines_;
  int columns_;
  VTerm* vt_;
  VTermScreen* screen_;
};

std::uint32_t first_code_point(std::string_view utf8) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(utf8[i]) & 0xFFu; };
  const std::uint32_t lead = byte(0);
  if (lead < 0x80) return lead;
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  std::uint32_t c = lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (byte(i) & 0x3F);
  return c;
}

// The same console writes on a model screen and, through the terminal's
// bytes, on an emulated terminal: both must agree cell by cell.
struct Twin {
  CodePage page = CodePage::for_charset("UTF-8");
  testing::FakeScreen model;
  console::ScreenConsole model_console{model};
  RecordingSink sink;
  TerminalScreen terminal;
  console::ScreenConsole terminal_console{terminal};
  Emulator emulator;

  Twin(int width, int height, CursorPosition start)
      : model(width, height, {start.line, start.column}, ' '),
        terminal(sink, page, width, height, start),
        emulator(height, width) {
    emulator.feed(takeover_sequence(height, start));
  }

  void write(std::string_view text) {
    model_console.console_write(text);
    terminal_console.console_write(text);
    for (const std::string& w : sink.writes) emulator.feed(w);
    sink.writes.clear();
  }

  void expect_same(const std::string& context) {
    ASSERT_EQ(emulator.cursor(), model.visible_cursor()) << context;
    for (int line = 1; line <= model.height(); ++line) {
      for (int column = 1; column <= model.width(); ++column) {
        const unsigned char byte = model.cell(line, column);
        const VTermScreenCell c = emulator.cell(line, column);
        const std::uint32_t shown = c.chars[0] == 0 ? ' ' : c.chars[0];
        const std::uint32_t expected = first_code_point(page.glyph(byte));
        ASSERT_EQ(shown, expected) << context << " at " << line << "," << column;
      }
    }
  }
};

TEST(TerminalScreenTest, AnEchoedKeyIsOneByteInOneWrite) {
  Twin t(80, 25, {5, 10});
  t.write("7");
  t.sink.writes.clear();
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
  EXPECT_EQ(t.emulator.cursor(), (testing::FakeScreen::Position{4, 1}));
  t.expect_same("after the last column");
}

TEST(TerminalScreenTest, TextIsLightGreyOnBlack) {
  Twin t(80, 25, {1, 1});
  t.write("ab\r");
  for (const int column : {1, 2}) {
    const VTermScreenCell c = t.emulator.cell(1, column);
    ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&c.fg));
    ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&c.bg));
    EXPECT_EQ(c.fg.indexed.idx, 7);
    EXPECT_EQ(c.bg.indexed.idx, 0);
  }
}

TEST(TerminalScreenTest, MatchesTheModelThroughWrapsScrollsAndMovesLeft) {
  std::mt19937 random(20240611);
  const std::string alphabet = "abcXYZ019 -\r\r\x1d\x1d\x1d\x8f\xe0\xb3";
  for (int round = 0; round < 40; ++round) {
    const int width = round % 2 == 0 ? 80 : 40;
    const int height = round % 3 == 0 ? 25 : (round % 3 == 1 ? 30 : 20);
    const CursorPosition start{static_cast<int>(random() % height) + 1,
                               static_cast<int>(random() % width) + 1};
    Twin t(width, height, start);
    for (int step = 0; step < 60; ++step) {
      std::string text;
      const std::size_t length = random() % (step % 10 == 0 ? 200 : 6);
      for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
      t.write(text);
      t.expect_same("round " + std::to_string(round) + " step " + std::to_string(step));
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace counttab::terminal
