#include "mpfr_reference.hpp"

// mpfr_get_uj is declared only when <stdint.h> comes first.
#include <mpfr.h>
#include <stdint.h>  // NOLINT(modernize-deprecated-headers)

#include <cstdlib>

namespace counttab::numeric::testing {
namespace {

constexpr mpfr_prec_t kExtendedPrecision = 64;

// A 64-bit precision MPFR number with an unbounded exponent range.
class Number {
 public:
  Number() { mpfr_init2(value_, kExtendedPrecision); }
  ~Number() { mpfr_clear(value_); }
  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

platform::Extended to_extended(mpfr_ptr x) {
  const bool negative = mpfr_signbit(x) != 0;
  if (mpfr_zero_p(x)) return {0, static_cast<std::uint16_t>(negative ? 0x8000U : 0U)};
  // x = m × 2^exponent with 0.5 <= |m| < 1; the significand is |m| × 2^64.
  const mpfr_exp_t exponent = mpfr_get_exp(x);
  Number scaled;
  mpfr_abs(scaled.get(), x, MPFR_RNDN);
  mpfr_mul_2si(scaled.get(), scaled.get(), 64 - exponent, MPFR_RNDN);
  const auto significand = static_cast<std::uint64_t>(mpfr_get_uj(scaled.get(), MPFR_RNDN));
  const auto biased = static_cast<std::uint16_t>(exponent - 1 + platform::Extended::kBias);
  return {significand, static_cast<std::uint16_t>(biased | (negative ? 0x8000U : 0U))};
}

void set_power_of_ten(mpfr_ptr x, int n) {
  mpfr_set_ui(x, 10, MPFR_RNDN);
  mpfr_pow_si(x, x, n, MPFR_RNDN);
}

}  // namespace

platform::Extended reference_power_of_ten(int n) {
  Number x;
  set_power_of_ten(x.get(), n);
  return to_extended(x.get());
}

platform::Extended reference_decimal_value(const char* text) {
  Number x;
  mpfr_set_str(x.get(), text, 10, MPFR_RNDN);
  return to_extended(x.get());
}

platform::Extended reference_scaled_value(std::uint64_t mantissa, int e) {
  Number power;
  Number result;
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
