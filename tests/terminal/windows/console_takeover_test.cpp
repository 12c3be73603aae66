#include "terminal/windows/console_takeover.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_console_calls.hpp"

namespace counttab::terminal::windows {
namespace {

// The modes cmd.exe leaves: processed, line and echo input, insert and quick
// edit (0x20, 0x40), extended flags (0x80).
constexpr std::uint32_t kCookedMode = 0x01 | 0x02 | 0x04 | 0x20 | 0x40 | 0x80;

TEST(ConsoleTakeoverTest, TurnsOffLineEditingEchoProcessedKeysAndEventsOtherThanKeys) {
  EXPECT_EQ(ConsoleTakeover::raw_input_mode(kCookedMode), 0x20u | 0x40u | 0x80u);
  EXPECT_EQ(ConsoleTakeover::raw_input_mode(0x01 | 0x08 | 0x10 | 0x200), 0u);
}

// Keys raw and Ctrl+C no signal, then everything back once, whoever asks first.
TEST(ConsoleTakeoverTest, TakesTheInputOverAndGivesItBackOnce) {
  testing::FakeConsoleCalls calls(80, 300,
                                  {.window_top = 10, .window_bottom = 34, .cursor = {4, 30}});
  calls.mode = kCookedMode;
  const auto taken = ConsoleTakeover::take_over(calls);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->start().window_top, 10);
  EXPECT_EQ(taken->start().cursor, (CellCoord{4, 30}));
  EXPECT_EQ(calls.mode, ConsoleTakeover::raw_input_mode(kCookedMode));
  EXPECT_TRUE(calls.ctrl_c_ignored);

  taken->give_back();
  taken->give_back();
  EXPECT_EQ(calls.mode, kCookedMode);
  EXPECT_FALSE(calls.ctrl_c_ignored);
  EXPECT_EQ(calls.log(),
            (std::vector<std::string>{"mode " + std::to_string(0x20 | 0x40 | 0x80), "ignore ctrl+c",
                                      "take ctrl+c", "mode " + std::to_string(kCookedMode)}));
}

// Given back, the cursor goes to the first column of the noted row before the
// modes change; a row below the window moves the console's window down to it.
TEST(ConsoleTakeoverTest, GivesTheConsoleBackWithTheCursorAtTheNotedRow) {
  for (const int row : {31, 35}) {
    testing::FakeConsoleCalls calls(80, 300,
                                    {.window_top = 10, .window_bottom = 34, .cursor = {4, 30}});
    calls.mode = kCookedMode;
    const auto taken = ConsoleTakeover::take_over(calls);
    ASSERT_NE(taken, nullptr);
    taken->note_hand_back_row(row);
    taken->give_back();
    EXPECT_EQ(calls.cursor(), (CellCoord{0, row}));
    EXPECT_EQ(calls.log(),
              (std::vector<std::string>{"mode " + std::to_string(0x20 | 0x40 | 0x80),
                                        "ignore ctrl+c", "cursor 0," + std::to_string(row),
                                        "take ctrl+c", "mode " + std::to_string(kCookedMode)}));
  }
}

// A buffer no taller than its window (a pseudo-console): past its last row,
// every row moves up by one as a line feed there would move them, and the
// cursor stands at the start of the blank last row.
TEST(ConsoleTakeoverTest, PastTheBufferEndTheRowsMoveUpFirst) {
  testing::FakeConsoleCalls calls(10, 4, {.window_top = 0, .window_bottom = 3, .cursor = {0, 0}});
  for (int y = 0; y < 4; ++y) {
    calls.write_cells({0, y}, std::vector<Cell>(10, Cell{static_cast<char16_t>(u'A' + y), 7}));
  }
  const auto taken = ConsoleTakeover::take_over(calls);
  ASSERT_NE(taken, nullptr);
  taken->note_hand_back_row(4);
  taken->give_back();
  EXPECT_EQ(calls.row(0), "BBBBBBBBBB");
  EXPECT_EQ(calls.row(2), "DDDDDDDDDD");
  EXPECT_EQ(calls.row(3), "          ");
  EXPECT_EQ(calls.cell(0, 3), (Cell{u' ', kLightGreyOnBlack}));
  EXPECT_EQ(calls.cursor(), (CellCoord{0, 3}));
}

TEST(ConsoleTakeoverTest, ChangesNothingWithoutAConsole) {
  testing::FakeConsoleCalls calls(80, 25, {});
  calls.is_console = false;
  EXPECT_EQ(ConsoleTakeover::take_over(calls), nullptr);
  EXPECT_TRUE(calls.log().empty());
}

}  // namespace
}  // namespace counttab::terminal::windows
