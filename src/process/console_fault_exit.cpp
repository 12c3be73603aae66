#include "process/console_fault_exit.hpp"

#include "process/failure_message.hpp"

namespace counttab::process {

void ConsoleFaultExit::statement_end_check(numeric::ProgramPosition position) {
  if (arithmetic_.pending_fault().value() != 0) fault_exit(0, position);
}

void ConsoleFaultExit::fault_exit(std::uint16_t fault, numeric::ProgramPosition position) {
  const std::uint16_t pending = arithmetic_.pending_fault().take();
  const std::uint16_t reported = pending != 0 ? pending : fault;
  const std::string message = failure_message(reported, position);
  // The leading line end puts the message at column 1 of a line of its own.
  console_.console_write("\r");
  console_.console_write(message);
  ending_.program_end({reported, also_as_notice_ ? message : std::string()});
}

}  // namespace counttab::process
