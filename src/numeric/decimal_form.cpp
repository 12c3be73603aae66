#include <cstdint>
#include <stdexcept>

#include "numeric/number_text.hpp"
#include "numeric/powers_of_ten.hpp"

namespace counttab::numeric {
namespace {

constexpr int kSignificantDigits = 16;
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

// The power 10^(15 - k) that scales a value to 16 digits is in the table for
// every binary exponent of the range.
static_assert(kMostDigitsOfWholeNumbers - nearest_decimal_exponent(kLowestBinaryExponent) <=
              kLargestPowerOfTen);
static_assert(kMostDigitsOfWholeNumbers - nearest_decimal_exponent(kHighestBinaryExponent) >=
              kSmallestPowerOfTen);

// A normal extended value from 1 to below 2^63 rounded to an integer, ties to even.
std::uint64_t round_to_integer(platform::Extended y) {
  const int fraction_bits = 63 - (y.biased_exponent() - platform::Extended::kBias);
  const std::uint64_t integer = y.significand >> fraction_bits;
  const std::uint64_t fraction = y.significand & ((std::uint64_t{1} << fraction_bits) - 1);
  const std::uint64_t half = std::uint64_t{1} << (fraction_bits - 1);
  const bool up = fraction > half || (fraction == half && (integer & 1U) != 0);
  return integer + (up ? 1 : 0);
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The digits of 1 <= integer < 10^16, written two at a time from the end.
void set_digits(DecimalForm& form, std::uint64_t integer) {
  int count = 1;
  for (std::uint64_t bound = 10; integer >= bound; bound *= 10) ++count;
  form.digit_count = static_cast<std::uint8_t>(count);
  char* out = form.digit_chars.data() + count;
  while (integer >= 10) {
    const auto pair = static_cast<std::size_t>(integer % 100) * 2;
    integer /= 100;
    *--out = kDigitPairs[pair + 1];
    *--out = kDigitPairs[pair];
  }
  if (out != form.digit_chars.data()) *--out = static_cast<char>('0' + integer);
}

}  // namespace

DecimalForm decimal_form(Arithmetic& arithmetic, platform::Extended finite_value) {
  DecimalForm form;
  if (finite_value.is_zero()) {
    form.digit_chars[0] = '0';
    form.digit_count = 1;
    return form;
  }
  platform::Extended magnitude = finite_value;
  magnitude.sign_exponent &= 0x7FFFU;

  const int binary_exponent = magnitude.biased_exponent() - platform::Extended::kBias;
  const bool normal = (magnitude.significand >> 63) != 0;
  if (!normal || binary_exponent < kLowestBinaryExponent ||
      binary_exponent > kHighestBinaryExponent) {
    throw std::out_of_range("decimal_form: the value lies outside the range of singles");
  }
  const int k = nearest_decimal_exponent(binary_exponent);
  const int n = kMostDigitsOfWholeNumbers - k;

  // 0 <= k <= 15 and whole: 1 <= a < 2^52, written exactly.
  if (k >= 0 && k <= kMostDigitsOfWholeNumbers && binary_exponent >= 0 &&
      (magnitude.significand << (binary_exponent + 1)) == 0) {
    set_digits(form, magnitude.significand >> (63 - binary_exponent));
    return form;
  }

  platform::Extended y = arithmetic.multiply(magnitude, power_of_ten(n));
  form.exponent = -n;
  if (arithmetic.greater(power_of_ten(kSignificantDigits - 1), y)) {
    y = arithmetic.multiply(y, power_of_ten(1));
    --form.exponent;
  }
  std::uint64_t integer = round_to_integer(y);
  if (integer == kSixteenDigitsEnd) {
    // Rounding carried into a 17th digit: the same value with one digit less.
    integer = kSixteenDigitsStart;
    ++form.exponent;
  }
  set_digits(form, integer);
  return form;
}

}  // namespace counttab::numeric
