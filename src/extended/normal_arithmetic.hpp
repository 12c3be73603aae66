#pragma once

#include <cstdint>

#include "extended/extended.hpp"
#include "extended/wide_integer.hpp"

namespace counttab::extended {

// The product and the quotient of two normal values whose result is normal
// too, rounded once to a 64-bit significand, to nearest with ties to even:
// the IEEE result, which the x87 gives as well. No flag can arise for such
// operands. The software arithmetic takes these for its common case, and the
// number conversions, whose one rounding is fixed without the arithmetic
// model, call them directly.

// A value from its sign, significand and biased exponent, which must lie in range.
constexpr Extended packed(bool negative, std::uint64_t significand, int biased) {
  return {significand, static_cast<std::uint16_t>((negative ? Extended::kSignBit : 0U) |
                                                  static_cast<unsigned>(biased))};
}

// Rounds a 64-bit significand with the bits below it, moved to the top of
// `rest`, to nearest with ties to even; a carry out of the top bit becomes
// the next exponent.
constexpr Extended rounded_normal(bool negative, std::uint64_t kept, std::uint64_t rest,
                                  int biased) {
  constexpr std::uint64_t kHalf = Extended::kIntegerBit;
  // Rounding up is a carry out of rest + (half - 1), plus one more when kept is
  // odd: computed, as a comparison would be a branch that random data
  // mispredicts. The addend fits 64 bits, so the carry is a wrap-around.
  const std::uint64_t rounded_rest = rest + (kHalf - 1 + (kept & 1));
  kept += static_cast<std::uint64_t>(rounded_rest < rest);
  const bool carry = kept == 0;
  return packed(negative, kept | (std::uint64_t{carry} << 63), biased + carry);
}

constexpr Extended multiply_normal(Extended a, Extended b) {
  // The product of two normal significands has its top bit at 127 or 126.
  const Wide product = Wide{a.significand} * b.significand;
  const int leading = static_cast<int>(product >> 127) ^ 1;
  const Wide top = product << leading;
  return rounded_normal(a.negative() != b.negative(), high_half(top), low_half(top),
                        a.biased_exponent() + b.biased_exponent() - Extended::kBias + 1 - leading);
}

// The quotient of two normalised significands, x * 2^shift / y with the
// shift that brings it to 64 bits, is taken with its remainder.
struct SignificandQuotient {
  QuotientRemainder division;
  int shift;
};

inline SignificandQuotient significand_quotient(std::uint64_t x, std::uint64_t y) {
  const int shift = x >= y ? 63 : 64;
  const Wide dividend = Wide{x} << shift;
  return {divide_wide(high_half(dividend), low_half(dividend), y), shift};
}

inline Extended divide_normal(Extended a, Extended b) {
  const SignificandQuotient q = significand_quotient(a.significand, b.significand);
  const std::uint64_t remainder = q.division.remainder;
  // The rest is above half exactly when the remainder is above half the
  // divisor; a quotient of two 64-bit significands is never exactly a midpoint.
  const std::uint64_t rest =
      std::uint64_t{remainder != 0} | (std::uint64_t{remainder > b.significand - remainder} << 63);
  return rounded_normal(a.negative() != b.negative(), q.division.quotient, rest,
                        a.biased_exponent() - b.biased_exponent() + Extended::kBias + 63 - q.shift);
}

}  // namespace counttab::extended
