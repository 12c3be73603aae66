/*
 * Computes reference values with MPFR numbers held by MpfrNumber and converts each one through
 * to_extended. A scaled value sets the mantissa, builds 10^|e| separately, and then rounds once
 * more when it multiplies or divides.
 */
#include "mpfr_reference.hpp"

#include <cstdlib>

#include "mpfr_extended.hpp"

namespace counttab::numeric::testing {
namespace {

using counttab::testing::MpfrNumber;
using counttab::testing::to_extended;

void set_power_of_ten(mpfr_ptr x, int n) {
  mpfr_set_ui(x, 10, MPFR_RNDN);
  mpfr_pow_si(x, x, n, MPFR_RNDN);
}

}  // namespace

extended::Extended reference_power_of_ten(int n) {
  MpfrNumber x;
  set_power_of_ten(x.get(), n);
  return to_extended(x.get());
}

extended::Extended reference_decimal_value(const char* text) {
  MpfrNumber x;
  mpfr_set_str(x.get(), text, 10, MPFR_RNDN);
  return to_extended(x.get());
}

extended::Extended reference_scaled_value(std::uint64_t mantissa, int e) {
  MpfrNumber power;
  MpfrNumber result;
  // When e is 0, the else branch divides by 10^0 = 1, which leaves the mantissa as it was set.
  set_power_of_ten(power.get(), std::abs(e));
  mpfr_set_uj(result.get(), mantissa, MPFR_RNDN);
  if (e > 0) {
    mpfr_mul(result.get(), result.get(), power.get(), MPFR_RNDN);
  } else {
    mpfr_div(result.get(), result.get(), power.get(), MPFR_RNDN);
  }
  return to_extended(result.get());
}

}  // namespace counttab::numeric::testing
