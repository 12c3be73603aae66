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

// The integer of y = a × 10^m, y rounded to 64 bits and then to an integer,
// ties to even both times, and whether y lies near a half.
struct ScaledDigits {
  std::uint64_t digits;
  bool near_half;
};

// Whether y's part below the point lies within this many units of y's last
// bit from a half, where a value a few units away could round the other way.
constexpr std::uint64_t kNearHalf = 16;

// What multiply_normal and round_to_integer make of a × 10^m, from the 128-bit
// product of the significands itself: y is never packed, and its exponent is
// known from the operands' alone. Shifts by a count the data chooses cost more
// than those by a constant, so there are as few of them as there can be.
ScaledDigits scaled_digits(extended::Extended a, extended::Extended power) {
  // The product halved, its lowest bit kept as a sticky bit below the rounding
  // point, so that rounding up can never carry out of the high word.
  const extended::Wide product = extended::Wide{a.significand} * power.significand;
  const extended::Wide halved = (product >> 1) | (product & 1U);
  const std::uint64_t high = extended::high_half(halved);
  const std::uint64_t low = extended::low_half(halved);
  // The top bit lies at 126 or 125, so y's last bit at 63 or 62 of `low`.
  const std::uint64_t last_bit = ((high >> 62) + 1) << 62;
  const bool odd = (low & last_bit) != 0;
  // Rounding y up is a carry out of low + (half - 1), plus one more when y is odd.
  const std::uint64_t sum = low + (last_bit / 2 - 1) + std::uint64_t{odd};
  const std::uint64_t rounded_high = high + static_cast<std::uint64_t>(sum < low);
  const bool low_bits_of_y = (sum & -last_bit) != 0;
  // y = rounded × 2^(b_a + b_p - 125): the integer is the high word shifted by
  // 61 - b_a - b_p, 8 to 13 for the 16 digits. The fraction goes to the top of
  // a word, where its half is 2^63 whatever its length.
  const int fraction_bits = 61 - binary_exponent(a) - binary_exponent(power);
  const std::uint64_t integer = rounded_high >> fraction_bits;
  const int fraction_shift = 64 - fraction_bits;
  const std::uint64_t fraction = rounded_high << fraction_shift;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  // Above the half, or on it with y's low bits or an odd integer.
  const bool up_from_half = low_bits_of_y || (integer & 1U) != 0;
  const bool round_up = fraction + std::uint64_t{up_from_half} > kHalf;
  // A unit of the fraction is two or four of y's last bit: a window of half
  // kNearHalf of them holds every y within kNearHalf units of the half.
  const std::uint64_t window = (kNearHalf / 2) << fraction_shift;
  return {integer + static_cast<std::uint64_t>(round_up),
          fraction - (kHalf - window) <= 2 * window};
}

// Sixteen digits for the value digits × 10^exponent, where rounding may have
// carried into a 17th digit: then the same value with one digit less.
DecimalValue sixteen_digit_value(std::uint64_t digits, int exponent) {
  if (digits == kSixteenDigitsEnd) return {kSixteenDigitsStart, kSignificantDigits, exponent + 1};
  return {digits, kSignificantDigits, exponent};
}

// The digits of a value that falls a digit short, the defined way: a × 10^n
// rounded, times 10 rounded again, then rounded to an integer. Out of line, as
// it is rare: the common path then holds no value across a call.
[[gnu::noinline]] DecimalValue twice_rounded_value(extended::Extended a, int n) {
  const extended::Extended y = extended::multiply_normal(a, scaling_power(n));
  return sixteen_digit_value(round_to_integer(extended::multiply_normal(y, power_of_ten(1))),
                             -n - 1);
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
  const ScaledDigits y = scaled_digits(magnitude, scaling_power(n + static_cast<int>(falls_short)));
  if (falls_short & y.near_half) return twice_rounded_value(magnitude, n);
  return sixteen_digit_value(y.digits, -n - static_cast<int>(falls_short));
}

}  // namespace counttab::numeric
