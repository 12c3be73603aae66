#pragma once

#include <cstdint>

namespace counttab::numeric {

// The position number of a failure point: the number the failure message
// shows after "pgm-ctr:". Each statement that can fail has a fixed one (the
// program's are listed in app/positions.hpp); a type of its own, so that it
// is never taken for a fault number or a count.
enum class ProgramPosition : std::uint32_t {};

inline namespace position_literals {
// 381_at: the position number 381.
consteval ProgramPosition operator""_at(unsigned long long number) {
  return ProgramPosition{static_cast<std::uint32_t>(number)};
}
}  // namespace position_literals

// How a fault ends the run. A fault is never handed back to the program's
// logic: the arithmetic records it and the check that ends its statement
// reports it, and a file step that fails reports its own at once.
class FaultExit {
 public:
  virtual ~FaultExit() = default;
  // Ends every statement that can fault: with a fault pending, the run ends
  // there with the statement's position number.
  virtual void statement_end_check(ProgramPosition position) = 0;
  // Shows the failure message and ends the run. A recorded arithmetic fault
  // takes precedence over the caller's own; pass 0 for none.
  [[noreturn]] virtual void fault_exit(std::uint16_t fault, ProgramPosition position) = 0;
};

}  // namespace counttab::numeric
