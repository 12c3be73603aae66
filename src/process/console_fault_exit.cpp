#include "process/console_fault_exit.hpp"

#include "numeric/number_text.hpp"

namespace counttab::process {

void ConsoleFaultExit::statement_end_check(std::uint32_t position) {
  if (arithmetic_.pending_fault().value() != 0) fault_exit(0, position);
}

void ConsoleFaultExit::fault_exit(std::uint16_t fault, std::uint32_t position) {
  const std::uint16_t pending = arithmetic_.pending_fault().take();
  const std::uint16_t reported = pending != 0 ? pending : fault;
  const std::string message =
      "Error" + number_text(reported) + " at pgm-ctr:" + number_text(position);
  // The leading line end puts the message at column 1 of a line of its own.
  console_.console_write("\r");
  console_.console_write(message);
  ending_.program_end({reported, also_as_notice_ ? message : std::string()});
}

// Whole non-negative numbers always have a text.
std::string ConsoleFaultExit::number_text(std::uint32_t value) {
  return std::string(numeric::number_item_text(extended::load_uint64(value)).value().view());
}

}  // namespace counttab::process
