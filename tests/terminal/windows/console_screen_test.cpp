#include "terminal/windows/console_screen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_console_calls.hpp"

namespace counttab::terminal::windows {
namespace {

using testing::FakeConsoleCalls;

// A buffer of 300 rows of 80 columns, whose visible window is rows 100 to 129
// (a 30-line console scrolled down), the cursor at column 6 of line 11.
struct ScreenFixture : ::testing::Test {
  static constexpr int kTop = 100;
  FakeConsoleCalls calls{
      80, 300, {.window_top = kTop, .window_bottom = kTop + 29, .cursor = {5, kTop + 10}}};
  ConsoleScreen screen{calls, *calls.buffer_info()};

  // Each of lines 1 to 30 of the window shows its own letter.
  void letter_lines() {
    for (int line = 1; line <= 30; ++line) {
      for (int column = 1; column <= 80; ++column) {
        screen.put_char(line, column, static_cast<unsigned char>('A' + line - 1));
      }
    }
    screen.place_cursor(1, 1);
  }
};

TEST_F(ScreenFixture, TakesTheWindowTheBufferWidthAndTheCursorFromTheBufferInfo) {
  EXPECT_EQ(screen.width(), 80);
  EXPECT_EQ(screen.height(), 30);
  EXPECT_EQ(screen.start(), (ScreenPosition{11, 6}));
  EXPECT_TRUE(calls.log().empty());
}

// "Пр" and a digit: code page 866 bytes as UTF-16, light grey on black, one
// call for the run, then the cursor after it; the cells around stay.
TEST_F(ScreenFixture, WritesARunOfCellsAsOneCallInLightGreyThenPlacesTheCursor) {
  screen.put_char(2, 78, 0x8F);
  screen.put_char(2, 79, 0xE0);
  screen.put_char(2, 80, '7');
  screen.place_cursor(3, 1);

  EXPECT_EQ(calls.log(), (std::vector<std::string>{"write 77,101 len 3", "cursor 0,102"}));
  EXPECT_EQ(calls.cell(77, kTop + 1), (Cell{u'П', kLightGreyOnBlack}));
  EXPECT_EQ(calls.cell(78, kTop + 1), (Cell{u'р', kLightGreyOnBlack}));
  EXPECT_EQ(calls.cell(79, kTop + 1), (Cell{u'7', kLightGreyOnBlack}));
  EXPECT_EQ(calls.cell(76, kTop + 1).character, u'.');
  EXPECT_EQ(calls.cursor(), (CellCoord{0, kTop + 2}));
}

TEST_F(ScreenFixture, CellsThatDoNotFollowEachOtherAreSeparateCalls) {
  screen.put_char(5, 10, 'a');
  screen.put_char(5, 12, 'b');  // a gap
  screen.put_char(6, 1, 'c');   // another line
  screen.put_char(6, 2, 0x01);  // a control byte would move nothing: shown as "?"
  screen.place_cursor(6, 3);
  EXPECT_EQ(calls.log(), (std::vector<std::string>{"write 9,104 len 1", "write 11,104 len 1",
                                                   "write 0,105 len 2", "cursor 2,105"}));
  EXPECT_EQ(calls.row(kTop + 5).substr(0, 3), "c?.");
}

// Lines 2 to 24 move up, line 24 is blank in light grey, line 25 and the
// lines below it keep what they show, and so do the rows outside the window.
TEST_F(ScreenFixture, ScrollsLinesOneTo24OfTheWindowAndKeepsLine25) {
  letter_lines();
  screen.put_char(24, 1, '!');  // pending: written before the scroll
  screen.scroll_text_window();

  ASSERT_GE(calls.log().size(), 2u);
  EXPECT_EQ(calls.log()[calls.log().size() - 2], "write 0,123 len 1");
  EXPECT_EQ(calls.log().back(), "scroll 0,101-79,123 clip 0,100-79,123 to 0,100");
  EXPECT_EQ(calls.row(kTop - 1), std::string(80, '.'));
  for (int line = 1; line <= 22; ++line) {
    EXPECT_EQ(calls.row(kTop + line - 1), std::string(80, static_cast<char>('A' + line)))
        << "line " << line;
  }
  EXPECT_EQ(calls.row(kTop + 22), "!" + std::string(79, 'X'));
  EXPECT_EQ(calls.row(kTop + 23), std::string(80, ' '));
  EXPECT_EQ(calls.cell(0, kTop + 23), (Cell{u' ', kLightGreyOnBlack}));
  for (int line = 25; line <= 30; ++line) {
    EXPECT_EQ(calls.row(kTop + line - 1), std::string(80, static_cast<char>('A' + line - 1)))
        << "line " << line;
  }
  EXPECT_EQ(calls.row(kTop + 30), std::string(80, '.'));
}

// The row the console is given back at is heard at each placement of the
// cursor, before the cells go out: the buffer row below the cursor, or below
// text written under it, counted from the window's top.
TEST_F(ScreenFixture, TellsTheHandBackRowWheneverTheCursorIsPlaced) {
  std::vector<std::string> heard;
  ConsoleScreen told(calls, *calls.buffer_info(), [&](int row) {
    heard.push_back(std::to_string(row) + " after " + std::to_string(calls.log().size()));
  });
  told.put_char(11, 6, 'E');
  told.place_cursor(11, 7);  // after a message: the row below
  told.place_cursor(12, 1);  // after a line end: that row itself
  told.put_char(13, 80, 'x');
  told.place_cursor(13, 79);  // back over text: below the text
  EXPECT_EQ(heard, (std::vector<std::string>{"111 after 0", "111 after 2", "113 after 3"}));
}

// A window of fewer than 24 lines scrolls whole; one of a single line is emptied.
TEST(ConsoleScreenTest, ShortWindowsScrollWhole) {
  FakeConsoleCalls calls(20, 10, {.window_top = 2, .window_bottom = 6, .cursor = {0, 6}});
  ConsoleScreen screen(calls, *calls.buffer_info());
  screen.scroll_text_window();
  EXPECT_EQ(calls.log(), (std::vector<std::string>{"scroll 0,3-19,6 clip 0,2-19,6 to 0,2"}));
  EXPECT_EQ(calls.row(6), std::string(20, ' '));
  EXPECT_EQ(calls.row(7), std::string(20, '.'));

  FakeConsoleCalls one_line(20, 10, {.window_top = 4, .window_bottom = 4, .cursor = {3, 4}});
  ConsoleScreen single(one_line, *one_line.buffer_info());
  single.scroll_text_window();
  EXPECT_EQ(one_line.log(), (std::vector<std::string>{"write 0,4 len 20"}));
  EXPECT_EQ(one_line.row(4), std::string(20, ' '));
  EXPECT_EQ(one_line.row(3), std::string(20, '.'));
}

}  // namespace
}  // namespace counttab::terminal::windows
