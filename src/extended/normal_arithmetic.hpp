#pragma once

#include <algorithm>
#include <cstdint>

#include "extended/extended.hpp"
#include "extended/wide_integer.hpp"
#include "platform/cxx20_stand_ins.hpp"

namespace counttab::extended {

// The sum, product and quotient of two normal values whose result is normal
// too, rounded once to a 64-bit significand, to nearest with ties to even,
// and the single nearest a normal value in the singles' normal range: the
// IEEE results, which the x87 gives as well. No flag can arise for such
// operands. The software arithmetic takes these for its common case, the
// arithmetic model takes them before either arithmetic, and the number
// conversions, whose one rounding is fixed without the arithmetic model,
// call them directly.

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

// Both are normal with an exponent from `low` to `high`: far enough inside
// the range that the result of an operation on them cannot overflow or
// become denormal.
constexpr bool both_well_inside(Extended a, Extended b, int low, int high) {
  const auto inside = [low, high](Extended x) {
    return static_cast<unsigned>(x.biased_exponent() - low) <= static_cast<unsigned>(high - low);
  };
  return inside(a) && inside(b) && ((a.significand & b.significand) & Extended::kIntegerBit) != 0;
}

// Normal: neither zero, denormal, infinite, NaN nor unsupported.
constexpr bool is_normal(Extended x) {
  return both_well_inside(x, x, 1, Extended::kMaxExponent - 1);
}

// a > b for normal values: with signs alike the magnitudes decide, turned
// round for negatives; otherwise the positive one is greater.
constexpr bool greater_normal(Extended a, Extended b) {
  const bool a_larger = a.magnitude_key() > b.magnitude_key();
  const bool b_larger = b.magnitude_key() > a.magnitude_key();
  if (a.negative() != b.negative()) return !a.negative();
  return a.negative() ? b_larger : a_larger;
}

// The floor of a normal value, exact: the whole part of its significand, one
// more in magnitude for a negative value with a fraction.
constexpr Extended floor_normal(Extended x) {
  const int fraction_bits = Extended::kBias + 63 - x.biased_exponent();
  if (fraction_bits <= 0) return x;  // already a whole number
  if (fraction_bits > 63) {          // below 1 in magnitude
    return x.negative() ? packed(true, Extended::kIntegerBit, Extended::kBias) : Extended{};
  }
  const std::uint64_t unit = std::uint64_t{1} << fraction_bits;
  const std::uint64_t fraction = x.significand & (unit - 1);
  const std::uint64_t whole = x.significand - fraction;  // the integer bit stays
  if (!x.negative() || fraction == 0) return {whole, x.sign_exponent};
  // Up one: a carry out of the significand is the next power of two.
  if (whole + unit == 0) {
    return {Extended::kIntegerBit, static_cast<std::uint16_t>(x.sign_exponent + 1)};
  }
  return {whole + unit, x.sign_exponent};
}

// Operands whose product or quotient stays normal: its biased exponent is the
// sum or difference of the two, less or plus the bias, one less for a small
// significand product or quotient and one more on rounding up.
constexpr bool product_stays_normal(Extended a, Extended b) {
  return both_well_inside(a, b, Extended::kBias / 2 + 1, Extended::kBias + Extended::kBias / 2 - 1);
}

// Operands whose sum stays normal: a cancellation loses at most 64 bits and a
// carry adds at most two exponents.
constexpr bool sum_stays_normal(Extended a, Extended b) {
  return both_well_inside(a, b, 66, Extended::kMaxExponent - 3);
}

// The sum of operands that pass sum_stays_normal (a subtraction adds the
// negated operand), without branches on the data beyond the rare exact
// cancellation, which gives plus zero.
constexpr Extended add_normal(Extended a, Extended b) {
  // Swapped by masks, not by a branch that random data mispredicts.
  const std::uint64_t swap =
      std::uint64_t{0} - std::uint64_t{a.magnitude_key() < b.magnitude_key()};
  const std::uint64_t significands = (a.significand ^ b.significand) & swap;
  const auto sign_exponents =
      static_cast<std::uint16_t>((a.sign_exponent ^ b.sign_exponent) & swap);
  const Extended larger{a.significand ^ significands,
                        static_cast<std::uint16_t>(a.sign_exponent ^ sign_exponents)};
  const Extended smaller{b.significand ^ significands,
                         static_cast<std::uint16_t>(b.sign_exponent ^ sign_exponents)};
  // Beyond 127 the smaller one is only a sticky bit, as it is at 127.
  const int distance = std::min(larger.biased_exponent() - smaller.biased_exponent(), 127);
  const Wide big = Wide{larger.significand} << 63;
  Wide small = Wide{smaller.significand} << 63;
  const bool sticky = (small & ((Wide{1} << distance) - 1)) != 0;
  small = (small >> distance) | sticky;
  const Wide negate = Wide{0} - Wide{larger.negative() != smaller.negative()};
  const Wide sum = big + ((small ^ negate) - negate);
  if (sum == 0) return {};
  const int leading = countl_zero(sum);
  const Wide top = sum << leading;
  return rounded_normal(larger.negative(), high_half(top), low_half(top),
                        larger.biased_exponent() + 1 - leading);
}

// A normal value from 2^-126 to below 2^127, whose nearest single is normal
// and finite.
constexpr bool single_stays_normal(Extended x) {
  constexpr int kLowest = Extended::kBias - 126;
  constexpr int kHighest = Extended::kBias + 126;
  return static_cast<unsigned>(x.biased_exponent() - kLowest) <=
             static_cast<unsigned>(kHighest - kLowest) &&
         (x.significand & Extended::kIntegerBit) != 0;
}

// The single nearest a value that passes single_stays_normal, ties to even.
inline float normal_single(Extended x) {
  constexpr int kDroppedBits = 64 - 24;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  std::uint64_t kept = x.significand >> kDroppedBits;  // the integer bit at 2^23
  const std::uint64_t rest = x.significand << (64 - kDroppedBits);
  kept += static_cast<std::uint64_t>(rest > kHalf || (rest == kHalf && (kept & 1) != 0));
  // The integer bit adds one to the exponent field below it; a carry out of
  // the 24 bits (kept = 2^24) adds one more, with a zero fraction: the next
  // power of two.
  const auto exponent_field =
      static_cast<std::uint32_t>(x.biased_exponent() - Extended::kBias + 127);
  const std::uint32_t bits = (x.negative() ? 0x80000000U : 0U) + ((exponent_field - 1) << 23) +
                             static_cast<std::uint32_t>(kept);
  return cxx20::bit_cast<float>(bits);
}

}  // namespace counttab::extended
