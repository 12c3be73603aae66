#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <variant>

#include "console/console_session.hpp"
#include "extended/arithmetic_choice.hpp"
#include "process/dialogue_language.hpp"
#include "process/ending.hpp"

namespace counttab::process {

inline constexpr int kRefusedStartStatus = 1;
inline constexpr std::string_view kTooBigMessage = "Program too big to fit in memory";

// What the start-up reads and takes over; main gives the machine's own, tests fakes.
struct StartUp {
  std::span<const char* const> environment;
  std::function<extended::ArithmeticChoice(extended::CoprocessorSetting)> choose_arithmetic;
  std::function<std::unique_ptr<console::ConsoleSession>()> open_console;
  // Chosen by the entry (--lang, or the page); the start-up only carries it
  // to the run.
  DialogueLanguage language = DialogueLanguage::kRussian;
};

struct StartedProgram {
  extended::ArithmeticChoice arithmetic;
  std::unique_ptr<console::ConsoleSession> console;
};

// Settles the arithmetic from "87" and takes over the console. A program that
// cannot get its working memory while doing so refuses to start: the result
// is then the ending, with the message as its notice.
std::variant<StartedProgram, RunEnded> program_start(const StartUp& start_up);

}  // namespace counttab::process
