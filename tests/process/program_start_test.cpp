/*
 * Checks program_start, which reads the coprocessor setting from the environment, passes it to the
 * supplied arithmetic chooser and then opens the console. It returns either a started program or a
 * run that ended. The first test traces "87=f" to the off setting and a flushed-subnormal
 * arithmetic. The second shows that a bad_alloc from either step ends the run with status 1 and a
 * memory notice. It also shows that the console is not opened when choosing the arithmetic fails.
 */
#include "process/program_start.hpp"

#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <vector>

namespace counttab::process {
namespace {

using extended::CoprocessorSetting;

// Session stub: console() and keys() throw logic_error, so these tests expect start-up only to
// open the session and not to use it.
class NoConsole : public console::ConsoleSession {
 public:
  console::Console& console() override { throw std::logic_error("not used"); }
  terminal::KeySource& keys() override { throw std::logic_error("not used"); }
  void give_back() override {}
};

TEST(ProgramStartTest, ChoosesTheArithmeticFromTheSettingAndTakesOverTheConsole) {
  // Only the "87" entry bears on the setting; "HOME" comes first to show that other entries are
  // passed over, and a lowercase "f" still selects off.
  const std::vector<const char*> environment{"HOME=/root", "87=f"};
  std::optional<CoprocessorSetting> asked;
  auto started = program_start({.environment = environment,
                                .choose_arithmetic =
                                    [&](CoprocessorSetting setting) {
                                      // The setting is recorded so the test can check what the
                                      // chooser was given, not just what it returned.
                                      asked = setting;
                                      return extended::choose_arithmetic(setting);
                                    },
                                .open_console = [] { return std::make_unique<NoConsole>(); }});
  ASSERT_TRUE(std::holds_alternative<StartedProgram>(started));
  EXPECT_EQ(asked, CoprocessorSetting::kOff);
  const auto& program = std::get<StartedProgram>(started);
  EXPECT_NE(program.console, nullptr);
  EXPECT_NE(program.arithmetic.floating_point, nullptr);
  EXPECT_EQ(program.arithmetic.subnormal_stores, extended::SubnormalStores::kFlushed);
}

// The memory check: no working memory while setting up refuses the start.
TEST(ProgramStartTest, RunningOutOfMemoryWhileSettingUpRefusesTheStart) {
  const auto refuses = [](const StartUp& start_up) {
    const auto started = program_start(start_up);
    ASSERT_TRUE(std::holds_alternative<RunEnded>(started));
    EXPECT_EQ(std::get<RunEnded>(started).exit_status, 1);
    EXPECT_EQ(std::get<RunEnded>(started).notice, "Program too big to fit in memory");
  };
  bool console_opened = false;
  refuses({.environment = {},
           .choose_arithmetic = [](CoprocessorSetting) -> extended::ArithmeticChoice {
             throw std::bad_alloc();
           },
           .open_console =
               [&] {
                 console_opened = true;
                 return std::make_unique<NoConsole>();
               }});
  // Choosing the arithmetic threw first, so the console callback never ran.
  EXPECT_FALSE(console_opened);
  refuses({.environment = {},
           .choose_arithmetic = extended::choose_arithmetic,
           .open_console = []() -> std::unique_ptr<console::ConsoleSession> {
             throw std::bad_alloc();
           }});
}

}  // namespace
}  // namespace counttab::process
