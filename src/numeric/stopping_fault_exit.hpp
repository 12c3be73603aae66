#pragma once

#include <cstdint>

#include "numeric/fault_exit.hpp"
#include "numeric/pending_fault.hpp"

namespace counttab::numeric {

// A fault that ended a statement, with that statement's position number.
struct StatementFault {
  std::uint16_t fault = 0;
  ProgramPosition position{};
};

// A fault exit for arithmetic done beside the run (the crystal table, tests):
// where the run would end, this throws the fault instead, so the caller can
// show it and go on. The pending fault is taken, as the real exit does.
class StoppingFaultExit final : public FaultExit {
 public:
  explicit StoppingFaultExit(PendingFault& pending) : pending_(pending) {}

  void statement_end_check(ProgramPosition position) override {
    if (pending_.value() != 0) fault_exit(0, position);
  }
  [[noreturn]] void fault_exit(std::uint16_t fault, ProgramPosition position) override {
    const std::uint16_t pending = pending_.take();
    throw StatementFault{pending != 0 ? pending : fault, position};
  }

 private:
  PendingFault& pending_;
};

}  // namespace counttab::numeric
