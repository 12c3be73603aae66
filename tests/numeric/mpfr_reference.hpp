#pragma once

#include <cstdint>

#include "extended/extended.hpp"

namespace counttab::numeric::testing {

// Reference values from MPFR at the extended format's 64-bit precision, each
// rounded once to nearest with ties to even.

// 10^n for any n (negative n gives the correctly rounded 1 / 10^-n).
extended::Extended reference_power_of_ten(int n);

// The decimal number that `text` spells (MPFR's syntax: digits, a point, "e"
// and a signed exponent).
extended::Extended reference_decimal_value(const char* text);

// The mantissa multiplied (e > 0) or divided (e < 0) by the correctly rounded 10^|e|.
extended::Extended reference_scaled_value(std::uint64_t mantissa, int e);

}  // namespace counttab::numeric::testing
