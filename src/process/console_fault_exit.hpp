#pragma once

#include <cstdint>
#include <string>

#include "console/console.hpp"
#include "numeric/arithmetic.hpp"
#include "numeric/fault_exit.hpp"
#include "process/ending.hpp"

namespace counttab::process {

// Ends the run at a fault: the one-line failure message on the console, then
// the ending, with the fault number as the exit status so that a caller can
// tell a failed run from a good one.
class ConsoleFaultExit final : public numeric::FaultExit {
 public:
  // Where the console is a stream that may go nowhere a person or a log sees
  // (standard output discarded), the message is also the ending's notice, for
  // standard error: `also_as_notice`.
  ConsoleFaultExit(console::Console& console, numeric::Arithmetic& arithmetic, Ending& ending,
                   bool also_as_notice = false)
      : console_(console),
        arithmetic_(arithmetic),
        ending_(ending),
        also_as_notice_(also_as_notice) {}
  void statement_end_check(numeric::ProgramPosition position) override;
  [[noreturn]] void fault_exit(std::uint16_t fault, numeric::ProgramPosition position) override;

 private:
  console::Console& console_;
  numeric::Arithmetic& arithmetic_;
  Ending& ending_;
  bool also_as_notice_;
};

}  // namespace counttab::process
