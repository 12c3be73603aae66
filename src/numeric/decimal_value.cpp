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

// a < b for positive normal values: exact, from the bits alone, compared as
// one 80-bit number so that it takes a single branch.
bool less(extended::Extended a, extended::Extended b) {
  return a.bits() < b.bits();
}

// The powers 10^(15 - k) that scale a value to 16 digits, for every binary
// exponent of the range, in one table so that picking one takes no branch.
constexpr int kLowestScale =
    kMostDigitsOfWholeNumbers - nearest_decimal_exponent(kHighestBinaryExponent);
constexpr int kHighestScale =
    kMostDigitsOfWholeNumbers - nearest_decimal_exponent(kLowestBinaryExponent);
static_assert(kSmallestPowerOfTen <= kLowestScale && kHighestScale <= kLargestPowerOfTen);
constexpr auto kScalingPowers = [] {
  std::array<extended::Extended, kHighestScale - kLowestScale + 1> powers{};
  for (int n = kLowestScale; n <= kHighestScale; ++n) powers[n - kLowestScale] = power_of_ten(n);
  return powers;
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
  extended::Extended y = extended::multiply_normal(magnitude, kScalingPowers[n - kLowestScale]);
  int exponent = -n;
  if (less(y, power_of_ten(kSignificantDigits - 1))) {
    y = extended::multiply_normal(y, power_of_ten(1));
    --exponent;
  }
  std::uint64_t digits = round_to_integer(y);
  if (digits == kSixteenDigitsEnd) {
    // Rounding carried into a 17th digit: the same value with one digit less.
    digits = kSixteenDigitsStart;
    ++exponent;
  }
  return {digits, kSignificantDigits, exponent};
}

}  // namespace counttab::numeric
