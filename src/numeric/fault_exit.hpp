#pragma once

#include <cstdint>

namespace counttab::numeric {

// How a fault ends the run. A fault is never handed back to the program's
// logic: the arithmetic records it and the check that ends its statement
// reports it, and a file step that fails reports its own at once.
class FaultExit {
 public:
  virtual ~FaultExit() = default;
  // Ends every statement that can fault: with a fault pending, the run ends
  // there with the statement's position number.
  virtual void statement_end_check(std::uint32_t position) = 0;
  // Shows the failure message and ends the run. A recorded arithmetic fault
  // takes precedence over the caller's own; pass 0 for none.
  [[noreturn]] virtual void fault_exit(std::uint16_t fault, std::uint32_t position) = 0;
};

}  // namespace counttab::numeric
