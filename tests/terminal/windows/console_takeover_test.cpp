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

TEST(ConsoleTakeoverTest, ChangesNothingWithoutAConsole) {
  testing::FakeConsoleCalls calls(80, 25, {});
  calls.is_console = false;
  EXPECT_EQ(ConsoleTakeover::take_over(calls), nullptr);
  EXPECT_TRUE(calls.log().empty());
}

}  // namespace
}  // namespace counttab::terminal::windows
