#pragma once

#include <cstdint>

#include "console/console.hpp"
#include "numeric/arithmetic.hpp"
#include "numeric/statement_end.hpp"
#include "process/ending.hpp"

namespace counttab::numeric {

// Ends the run at a fault: the one-line failure message on the console, then
// the ending, with the fault number as the exit status so that a caller can
// tell a failed run from a good one.
class FaultReport final : public StatementEnd {
 public:
  FaultReport(console::Console& console, Arithmetic& arithmetic, process::Ending& ending)
      : console_(console), arithmetic_(arithmetic), ending_(ending) {}

  void statement_end_check(std::uint32_t position) override;

  // A recorded arithmetic fault takes precedence over the caller's own;
  // pass 0 for none.
  [[noreturn]] void fault_exit(std::uint16_t fault, std::uint32_t position);

 private:
  void write_number(std::uint32_t value);

  console::Console& console_;
  Arithmetic& arithmetic_;
  process::Ending& ending_;
};

}  // namespace counttab::numeric
