/*
 * Settles the arithmetic from the environment's "87" setting, then opens the console. Running out
 * of memory in either step becomes a refused-start ending rather than an exception.
 */
#include "process/program_start.hpp"

#include <new>

#include "process/start_settings.hpp"

namespace counttab::process {

std::variant<StartedProgram, RunEnded> program_start(const StartUp& start_up) {
  try {
    StartedProgram started;
    started.arithmetic = start_up.choose_arithmetic(coprocessor_setting(start_up.environment));
    started.console = start_up.open_console();
    return started;
  } catch (const std::bad_alloc&) {
    return RunEnded(kRefusedStartStatus, std::string(kTooBigMessage));
  }
}

}  // namespace counttab::process
