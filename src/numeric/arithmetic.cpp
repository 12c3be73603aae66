#include "numeric/arithmetic.hpp"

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
  if (subnormal_stores_ == SubnormalStores::kFlushed) {
    // The software rule looks at the value rounded to 24 bits with no lower
    // exponent limit: below 2^-126 it is zero. 2^-126 - 2^-151 is the tie
    // between 2^-126 - 2^-150 and 2^-126, which goes to the even 2^-126.
    static const Extended kSmallestKept = platform::load_double(0x1p-126 - 0x1p-151);
    Extended magnitude = a;
    magnitude.sign_exponent &= 0x7FFFU;
    if (floating_point_.greater(kSmallestKept, magnitude)) {
      return a.negative() ? -0.0F : 0.0F;
    }
  }
  const auto result = floating_point_.to_single(a);
  record(result.flags, false);
  return result.value;
}

}  // namespace counttab::numeric
