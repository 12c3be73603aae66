#pragma once

#include <cstdint>
// MPFR declares its intmax_t functions (mpfr_set_uj, mpfr_get_uj) only when
// <cstdint> comes first.
#include <mpfr.h>

#include "extended/extended.hpp"

namespace counttab::testing {

// The extended format in MPFR's terms, where a value is m × 2^e with
// 1/2 <= m < 1: the smallest denormal 2^-16445 has e = -16444 and the largest
// finite value e = 16384.
inline constexpr mpfr_prec_t kExtendedPrecision = 64;
inline constexpr mpfr_exp_t kExtendedMinExponent = -16444;
inline constexpr mpfr_exp_t kExtendedMaxExponent = 16384;

// An MPFR number that frees itself.
class MpfrNumber {
 public:
  explicit MpfrNumber(mpfr_prec_t precision = kExtendedPrecision) { mpfr_init2(value_, precision); }
  ~MpfrNumber() { mpfr_clear(value_); }
  MpfrNumber(const MpfrNumber&) = delete;
  MpfrNumber& operator=(const MpfrNumber&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_{};
};

// Sets MPFR's exponent range for everything rounded from now on; the test
// fails if MPFR refuses it.
void set_exponent_range(mpfr_exp_t min_exponent, mpfr_exp_t max_exponent);

// Sets `target` to x's exact value, rounded to target's precision and the
// current exponent range, and returns MPFR's ternary value. MPFR knows no NaN
// payloads, pseudo-denormals or unnormals: x is none of those.
int set_extended(mpfr_ptr target, extended::Extended x);

// The extended value of a 64-bit precision number that already lies in the
// extended range (mpfr_subnormalize gives denormals their precision). NaN
// becomes the x87 real indefinite.
extended::Extended to_extended(mpfr_srcptr x);

}  // namespace counttab::testing
