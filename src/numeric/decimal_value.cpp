#include "numeric/decimal_value.hpp"

#include <array>
#include <cstdint>
#include <stdexcept>

#include "extended/normal_arithmetic.hpp"
#include "numeric/decimal_digits.hpp"
#include "numeric/powers_of_ten.hpp"

namespace counttab::numeric {
namespace {

constexpr int kMostDigitsOfWholeNumbers = 15;  // the largest k that is written as a whole number
constexpr std::uint64_t kSixteenDigitsStart = 1'000'000'000'000'000;  // 10^15
constexpr std::uint64_t kSixteenDigitsEnd = 10'000'000'000'000'000;   // 10^16
// The binary exponents of singles, from the smallest subnormal to the largest
// finite one; every whole number below 2^64 lies within them too.
constexpr int kLowestBinaryExponent = -149;
constexpr int kHighestBinaryExponent = 127;

// round(b × log10 2) in 32.32 fixed point. The product lies at least 7e-6 away
// from a half for every extended exponent, far beyond the constant's error.
constexpr int nearest_decimal_exponent(int binary_exponent) {
  constexpr std::int64_t kLog10Of2 = 1292913986;  // log10(2) × 2^32
  constexpr std::int64_t kHalf = std::int64_t{1} << 31;
  return static_cast<int>((binary_exponent * kLog10Of2 + kHalf) >> 32);
}

int binary_exponent(extended::Extended x) {
  return x.biased_exponent() - extended::Extended::kBias;
}

// a < b for positive normal values: exact, from the bits alone.
constexpr bool less(extended::Extended a, extended::Extended b) {
  return a.bits() < b.bits();
}

// The powers 10^(15 - k) that scale a value to 16 digits, and the next power
// for a value that falls a digit short, for every binary exponent of the
// range, in one table so that picking one takes no branch.
constexpr int kLowestScale =
    kMostDigitsOfWholeNumbers - nearest_decimal_exponent(kHighestBinaryExponent);
constexpr int kHighestScale =
    kMostDigitsOfWholeNumbers - nearest_decimal_exponent(kLowestBinaryExponent) + 1;
static_assert(kSmallestPowerOfTen <= kLowestScale && kHighestScale <= kLargestPowerOfTen);
constexpr auto kScalingPowers = [] {
  std::array<extended::Extended, kHighestScale - kLowestScale + 1> powers{};
  for (int n = kLowestScale; n <= kHighestScale; ++n) powers[n - kLowestScale] = power_of_ten(n);
  return powers;
}();
constexpr extended::Extended scaling_power(int n) {
  return kScalingPowers[n - kLowestScale];
}

// y = a × 10^(15 - k), rounded, the value a scaled to 16 digits, falls short of
// 10^15 for the significands of a up to a limit that depends on the binary
// exponent alone, as the rounded product grows with the significand. Found
// here once for every exponent (0 when no significand falls short), so that the
// value need not wait for y to learn which power it takes.
constexpr auto kLastShortSignificands = [] {
  std::array<std::uint64_t, kHighestBinaryExponent - kLowestBinaryExponent + 1> limits{};
  for (int b = kLowestBinaryExponent; b <= kHighestBinaryExponent; ++b) {
    const auto falls_short = [b](std::uint64_t significand) {
      const extended::Extended a{significand,
                                 static_cast<std::uint16_t>(b + extended::Extended::kBias)};
      const int n = kMostDigitsOfWholeNumbers - nearest_decimal_exponent(b);
      return less(extended::multiply_normal(a, scaling_power(n)),
                  power_of_ten(kSignificantDigits - 1));
    };
    // Bisection between a significand that falls short and one that does not.
    std::uint64_t low = extended::Extended::kIntegerBit;
    std::uint64_t high = ~std::uint64_t{0};
    if (!falls_short(low)) continue;
    if (falls_short(high)) low = high;
    while (high - low > 1) {
      const std::uint64_t middle = low + (high - low) / 2;
      (falls_short(middle) ? low : high) = middle;
    }
    limits[b - kLowestBinaryExponent] = low;
  }
  return limits;
}();

// A normal extended value from 1 to below 2^63 rounded to an integer, ties to
// even: an odd integer part turns an exact half into more than a half.
std::uint64_t round_to_integer(extended::Extended y) {
  const int fraction_bits = 63 - binary_exponent(y);
  const std::uint64_t integer = y.significand >> fraction_bits;
  const std::uint64_t fraction = y.significand & ((std::uint64_t{1} << fraction_bits) - 1);
  const std::uint64_t half = std::uint64_t{1} << (fraction_bits - 1);
  return integer + (fraction + (integer & 1U) > half ? 1U : 0U);
}

// Whether the part of y below the point lies within `kNearHalf` units of its
// last bit from a half, where a value a few units away could round the other way.
constexpr std::uint64_t kNearHalf = 16;
bool near_half(extended::Extended y) {
  const int fraction_bits = 63 - binary_exponent(y);
  const std::uint64_t fraction = y.significand & ((std::uint64_t{1} << fraction_bits) - 1);
  const std::uint64_t half = std::uint64_t{1} << (fraction_bits - 1);
  return fraction - (half - kNearHalf) <= 2 * kNearHalf;
}

// The 16 digits of a value that falls a digit short, the defined way:
// a × 10^n rounded, times 10 rounded again, then rounded to an integer.
std::uint64_t twice_rounded_digits(extended::Extended a, int n) {
  const extended::Extended y = extended::multiply_normal(a, scaling_power(n));
  return round_to_integer(extended::multiply_normal(y, power_of_ten(1)));
}

}  // namespace

DecimalValue decimal_value(extended::Extended finite_value) {
  if (finite_value.is_zero()) return {};
  const extended::Extended magnitude = finite_value.magnitude();

  const int b = binary_exponent(magnitude);
  const bool normal = (magnitude.significand >> 63) != 0;
  if (!normal || b < kLowestBinaryExponent || b > kHighestBinaryExponent) {
    throw std::out_of_range("decimal_value: the value lies outside the range of singles");
  }
  const int k = nearest_decimal_exponent(b);

  // 0 <= k <= 15 and whole, that is 0 <= b <= 51 and no bits below the point:
  // written exactly. One branch, as random values take either way.
  static_assert(nearest_decimal_exponent(0) == 0 && nearest_decimal_exponent(51) == 15 &&
                nearest_decimal_exponent(52) == 16);
  const std::uint64_t below_point = magnitude.significand << ((b + 1) & 63);
  const bool outside = static_cast<unsigned>(b) > 51U;
  if ((below_point | static_cast<std::uint64_t>(outside)) == 0) {
    const std::uint64_t whole = magnitude.significand >> (63 - b);
    return {whole, decimal_digit_count(whole), 0};
  }

  const int n = kMostDigitsOfWholeNumbers - k;
  // About a third of random values fall a digit short, at random. Rather than
  // multiply twice in a row (and branch on the first product), they take the
  // single product by 10^(n + 1): three roundings of at most half a unit of
  // the last bit each, relative, against two, put it within five units of the
  // twice rounded value (ten where a power of two lies between them), so its
  // integer is the same unless it lies near a half, where the rare second way
  // settles it.
  const bool falls_short =
      magnitude.significand <= kLastShortSignificands[b - kLowestBinaryExponent];
  const extended::Extended y =
      extended::multiply_normal(magnitude, scaling_power(n + static_cast<int>(falls_short)));
  std::uint64_t digits =
      (falls_short & near_half(y)) ? twice_rounded_digits(magnitude, n) : round_to_integer(y);
  int exponent = -n - static_cast<int>(falls_short);
  if (digits == kSixteenDigitsEnd) {
    // Rounding carried into a 17th digit: the same value with one digit less.
    digits = kSixteenDigitsStart;
    ++exponent;
  }
  return {digits, kSignificantDigits, exponent};
}

}  // namespace counttab::numeric
