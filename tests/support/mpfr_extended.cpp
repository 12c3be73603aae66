/*
 * Converts between the extended format and MPFR numbers for tests: set_extended rebuilds a value
 * exactly from its significand and biased exponent, and to_extended takes a 64-bit MPFR number
 * apart again, both through MPFR's global exponent range that set_exponent_range sets.
 */
#include "mpfr_extended.hpp"

#include <gtest/gtest.h>

namespace counttab::testing {
namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

}  // namespace

void set_exponent_range(mpfr_exp_t min_exponent, mpfr_exp_t max_exponent) {
  ASSERT_TRUE(mpfr_set_emin(min_exponent) == 0 && mpfr_set_emax(max_exponent) == 0);
}

int set_extended(mpfr_ptr target, extended::Extended x) {
  const int sign = x.negative() ? -1 : 1;
  if (x.is_infinity()) {
    mpfr_set_inf(target, sign);
    return 0;
  }
  if (x.is_zero()) {
    mpfr_set_zero(target, sign);
    return 0;
  }
  // A denormal's biased exponent 0 scales like 1, having no integer bit: significand 1 then gives
  // 2^(1 - kBias - 63).
  const int biased = x.biased_exponent() == 0 ? 1 : x.biased_exponent();
  // The 64-bit significand is an integer, so subtracting 63 makes its top bit worth 2^(exponent -
  // kBias).
  const int ternary =
      mpfr_set_ui_2exp(target, x.significand, biased - extended::Extended::kBias - 63, MPFR_RNDN);
  if (!x.negative()) return ternary;
  mpfr_neg(target, target, MPFR_RNDN);
  // Negating flips the direction the rounding went, so the ternary value flips too.
  return -ternary;
}

extended::Extended to_extended(mpfr_srcptr x) {
  const std::uint16_t sign = mpfr_signbit(x) ? 0x8000 : 0;
  if (mpfr_nan_p(x)) return {kIntegerBit | (kIntegerBit >> 1), 0xFFFF};
  if (mpfr_inf_p(x)) {
    return {kIntegerBit, static_cast<std::uint16_t>(sign | extended::Extended::kMaxExponent)};
  }
  if (mpfr_zero_p(x)) return {0, sign};
  mpz_t integer;
  mpz_init(integer);
  // x is integer × 2^exponent, with 64 significant bits at 64-bit precision, so the leading bit
  // lands at bit 63.
  const mpfr_exp_t exponent = mpfr_get_z_2exp(integer, x);
  mpz_abs(integer, integer);
  std::uint64_t significand = mpz_get_ui(integer);
  mpz_clear(integer);
  long biased = exponent + 63 + extended::Extended::kBias;
  if (biased <= 0) {  // denormal: the significand has trailing zeros to give up
    // Scaling as exponent 1 for biased 0: biased -2 shifts right by 3.
    significand >>= 1 - biased;
    biased = 0;
  }
  return {significand, static_cast<std::uint16_t>(sign | biased)};
}

}  // namespace counttab::testing
