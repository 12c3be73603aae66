#include "numeric/arithmetic.hpp"

namespace counttab::numeric {

float Arithmetic::store(Extended a) {
  // A value in the singles' normal range, or a zero, is stored alike by
  // either rule and either arithmetic.
  if (extended::single_stays_normal(a)) return extended::normal_single(a);
  if (a.is_zero()) return a.negative() ? -0.0F : 0.0F;
  if (subnormal_stores_ == SubnormalStores::kFlushed) {
    // The software rule looks at the value rounded to 24 bits with no lower
    // exponent limit: below 2^-126 it is zero. 2^-126 - 2^-151 is the tie
    // between 2^-126 - 2^-150 and 2^-126, which goes to the even 2^-126.
    static constexpr Extended kSmallestKept = extended::load_double(0x1p-126 - 0x1p-151);
    if (floating_point_.greater(kSmallestKept, a.magnitude())) {
      return a.negative() ? -0.0F : 0.0F;
    }
  }
  const auto result = floating_point_.to_single(a);
  record(result.flags, false);
  return result.value;
}

}  // namespace counttab::numeric
