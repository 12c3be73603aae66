#pragma once

#include <cstdint>

#include "extended/extended.hpp"

namespace counttab::numeric {

// Every value that is not a small whole number is written with this many digits.
inline constexpr int kSignificantDigits = 16;

// The decimal form of a value as numbers: `digits` holds the digits as an
// integer (0 for zero; a whole number 1 <= a < 2^52 itself; otherwise 16
// digits, 10^15 <= digits < 10^16), and the last digit stands for 10^exponent.
struct DecimalValue {
  std::uint64_t digits = 0;
  int digit_count = 1;
  int exponent = 0;
};

// `finite_value` is a single or a whole number below 2^64, widened: a magnitude
// outside 2^-149 to below 2^128 throws std::out_of_range.
DecimalValue decimal_value(extended::Extended finite_value);

}  // namespace counttab::numeric
