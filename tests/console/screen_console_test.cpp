#include "console/screen_console.hpp"

#include <gtest/gtest.h>

#include <string>

#include "fake_screen.hpp"

namespace counttab::console {
namespace {

using testing::FakeScreen;
using Position = FakeScreen::Position;

struct ConsoleOn {
  FakeScreen screen;
  ScreenConsole console{screen};
  // Without a fill argument, cells never written show '.', which tells them apart from written or
  // scrolled-in blanks.
  explicit ConsoleOn(Position start, int width = 80, int height = 25)
      : screen(width, height, start) {}
  Position cursor() const { return {console.cursor_line(), console.cursor_column()}; }
};

TEST(ScreenConsoleTest, WritesAtTheCursorAndShowsTheCursorAfterIt) {
  ConsoleOn c({3, 5});
  c.console.console_write("abc");
  EXPECT_EQ(c.screen.line(3).substr(0, 10), "....abc...");
  EXPECT_EQ(c.cursor(), (Position{3, 8}));
  EXPECT_EQ(c.screen.visible_cursor(), (Position{3, 8}));
  EXPECT_EQ(c.screen.placements(), 1) << "one placement per write, not per byte";
}

TEST(ScreenConsoleTest, LineEndGoesToColumnOneOfTheNextLine) {
  ConsoleOn c({3, 5});
  c.console.console_write("ab\rc");
  EXPECT_EQ(c.screen.line(4).substr(0, 3), "c..");
  EXPECT_EQ(c.cursor(), (Position{4, 2}));
}

TEST(ScreenConsoleTest, CharacterInTheLastColumnMovesTheCursorToTheNextLineAtOnce) {
  for (const int width : {80, 40}) {
    ConsoleOn c({1, width - 1}, width);
    c.console.console_write("xy");
    EXPECT_EQ(c.screen.cell(1, width), 'y');
    EXPECT_EQ(c.cursor(), (Position{2, 1})) << width;
    EXPECT_EQ(c.screen.visible_cursor(), (Position{2, 1}));
  }
}

// The 80 bytes already leave the cursor at 2,1. The line end still moves on to 3,1 instead of
// counting as the end of the full line.
TEST(ScreenConsoleTest, TextOfExactlyTheWidthThenLineEndLeavesAnEmptyLine) {
  ConsoleOn c({1, 1});
  c.console.console_print(std::string(80, 'a'));
  c.console.console_line_end();
  c.console.console_write("b");
  EXPECT_EQ(c.screen.line(2), std::string(80, '.'));
  EXPECT_EQ(c.screen.cell(3, 1), 'b');
}

TEST(ScreenConsoleTest, CursorLeftCrossesToTheLastColumnOfTheLineAboveAndStopsAtTheTopLeft) {
  ConsoleOn c({2, 1});
  c.console.console_write("\x1d");
  EXPECT_EQ(c.cursor(), (Position{1, 80}));
  c.console.console_write(std::string(79, '\x1d'));
  EXPECT_EQ(c.cursor(), (Position{1, 1}));
  c.console.console_write("\x1d");
  EXPECT_EQ(c.cursor(), (Position{1, 1}));
  EXPECT_EQ(c.screen.line(1), std::string(80, '.')) << "moving writes nothing";
}

TEST(ScreenConsoleTest, LineEndOnLine24ScrollsTheTextWindowAndLine25Stays) {
  ConsoleOn c({1, 1});
  c.console.console_write("top\r");
  c.screen.put_char(25, 1, 'S');  // what line 25 showed
  // "top\r" leaves the cursor at 2,1, and 22 more line ends reach 24,1 without any scroll.
  c.console.console_write(std::string(22, '\r'));
  EXPECT_EQ(c.cursor(), (Position{24, 1}));
  EXPECT_EQ(c.screen.scrolls(), 0);
  c.console.console_write("last\r");
  EXPECT_EQ(c.screen.scrolls(), 1);
  EXPECT_EQ(c.cursor(), (Position{24, 1}));
  EXPECT_EQ(c.screen.line(23).substr(0, 5), "last.");
  EXPECT_EQ(c.screen.line(24), std::string(80, ' ')) << "the scrolled-in line is blank";
  EXPECT_EQ(c.screen.cell(25, 1), 'S');
}

TEST(ScreenConsoleTest, StartOnLine25StaysThereUntilTheFirstLineEnd) {
  ConsoleOn c({25, 1});
  c.console.console_write("Prompt? 12");
  EXPECT_EQ(c.screen.line(25).substr(0, 11), "Prompt? 12.");
  c.console.console_line_end();
  EXPECT_EQ(c.cursor(), (Position{24, 1}));
  EXPECT_EQ(c.screen.scrolls(), 1);
  c.console.console_write("more\r");
  EXPECT_EQ(c.screen.line(23).substr(0, 4), "more");
  EXPECT_EQ(c.screen.line(25).substr(0, 10), "Prompt? 12") << "line 25 is never scrolled";
}

TEST(ScreenConsoleTest, WrapOnLine25ScrollsTheWindowAndContinuesOnLine24) {
  ConsoleOn c({25, 79});
  c.console.console_write("abc");
  EXPECT_EQ(c.screen.cell(25, 80), 'b');
  EXPECT_EQ(c.screen.cell(24, 1), 'c');
  EXPECT_EQ(c.cursor(), (Position{24, 2}));
}

TEST(ScreenConsoleTest, ShortScreenScrollsAtItsOwnLastLine) {
  ConsoleOn c({10, 1}, 80, 10);
  c.console.console_write("x\r");
  EXPECT_EQ(c.cursor(), (Position{10, 1}));
  EXPECT_EQ(c.screen.cell(9, 1), 'x');
}

// The line-fit rule: print starts on a new line when the text would not fit.
TEST(ScreenConsoleTest, PrintFitsTheTextOnTheLineOrStartsANewOne) {
  struct Case {
    int width;
    int column;
    int length;
    bool new_line;
  };
  // From column 76 of 80, five bytes end exactly in column 80 and six would not fit. At column 1,
  // 81 bytes start a new line even though they would wrap anyway.
  for (const Case k : {Case{80, 76, 5, false}, Case{80, 76, 6, true}, Case{80, 1, 80, false},
                       Case{80, 1, 81, true}, Case{40, 36, 5, false}, Case{40, 36, 6, true}}) {
    ConsoleOn c({5, k.column}, k.width);
    c.console.console_print(std::string(static_cast<std::size_t>(k.length), 'p'));
    const Position first = k.new_line ? Position{6, 1} : Position{5, k.column};
    EXPECT_EQ(c.screen.cell(first.line, first.column), 'p')
        << k.width << " " << k.column << " " << k.length;
    if (k.new_line) {
      EXPECT_EQ(c.screen.cell(5, k.column), '.');
    }
  }
}

TEST(ScreenConsoleTest, WriteHasNoLineFitRuleAndOnlyWraps) {
  ConsoleOn c({5, 76});
  c.console.console_write("123456");
  EXPECT_EQ(c.screen.line(5).substr(75), "12345");
  EXPECT_EQ(c.screen.cell(6, 1), '6');
}

TEST(ScreenConsoleTest, CodePage866BytesAreCellsLikeAnyOther) {
  ConsoleOn c({1, 1});
  c.console.console_write("\x8f\xe0");  // two Cyrillic letters
  EXPECT_EQ(c.screen.cell(1, 1), 0x8f);
  EXPECT_EQ(c.screen.cell(1, 2), 0xe0);
  EXPECT_EQ(c.cursor(), (Position{1, 3}));
}

}  // namespace
}  // namespace counttab::console
