#pragma once

#include <cstdint>

namespace counttab::numeric {

// Fault numbers of the arithmetic (the file faults have their own list).
inline constexpr std::uint16_t kFaultInvalidOperation = 5;
inline constexpr std::uint16_t kFaultOverflow = 6;
inline constexpr std::uint16_t kFaultDivisionByZero = 11;

// The first arithmetic fault of a run; a later one never replaces it.
class PendingFault {
 public:
  void record(std::uint16_t fault) {
    if (fault_ == 0) fault_ = fault;
  }
  std::uint16_t value() const { return fault_; }
  // Hands the fault to the fault exit and clears it.
  std::uint16_t take() {
    const std::uint16_t fault = fault_;
    fault_ = 0;
    return fault;
  }

 private:
  std::uint16_t fault_ = 0;
};

}  // namespace counttab::numeric
