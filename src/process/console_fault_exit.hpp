#pragma once

#include <cstdint>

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
  ConsoleFaultExit(console::Console& console, numeric::Arithmetic& arithmetic, Ending& ending)
      : console_(console), arithmetic_(arithmetic), ending_(ending) {}
  void statement_end_check(std::uint32_t position) override;
  [[noreturn]] void fault_exit(std::uint16_t fault, std::uint32_t position) override;

 private:
  console::Console& console_;
  numeric::Arithmetic& arithmetic_;
  Ending& ending_;
};

}  // namespace counttab::process
