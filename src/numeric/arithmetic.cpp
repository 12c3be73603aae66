#include "numeric/arithmetic.hpp"

#include <cmath>

namespace counttab::numeric {

// One operation can meet several conditions; the first row of the fault table
// that applies decides: invalid in a division, any other invalid, division by
// zero, overflow.
void Arithmetic::record(const platform::FloatingPointFlags& flags, bool in_division) {
  if (flags.invalid) {
    pending_fault_.record(in_division ? kFaultDivisionByZero : kFaultInvalidOperation);
  } else if (flags.divide_by_zero) {
    pending_fault_.record(kFaultDivisionByZero);
  } else if (flags.overflow) {
    pending_fault_.record(kFaultOverflow);
  }
}

Extended Arithmetic::add(Extended a, Extended b) {
  const auto result = floating_point_.add(a, b);
  record(result.flags, false);
  return result.value;
}

Extended Arithmetic::subtract(Extended a, Extended b) {
  const auto result = floating_point_.subtract(a, b);
  record(result.flags, false);
  return result.value;
}

Extended Arithmetic::multiply(Extended a, Extended b) {
  const auto result = floating_point_.multiply(a, b);
  record(result.flags, false);
  return result.value;
}

Extended Arithmetic::divide(Extended a, Extended b) {
  const auto result = floating_point_.divide(a, b);
  record(result.flags, true);
  return result.value;
}

float Arithmetic::store(Extended a) {
  const auto result = floating_point_.to_single(a);
  record(result.flags, false);
  if (subnormal_stores_ == SubnormalStores::kFlushed &&
      std::fpclassify(result.value) == FP_SUBNORMAL) {
    return std::signbit(result.value) ? -0.0F : 0.0F;
  }
  return result.value;
}

}  // namespace counttab::numeric
