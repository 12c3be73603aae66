#include "defined_decimal_form.hpp"

#include <cmath>
#include <cstdint>
#include <string>

#include "extended/normal_arithmetic.hpp"
#include "numeric/powers_of_ten.hpp"

namespace counttab::numeric::testing {
namespace {

using extended::Extended;

int binary_exponent(Extended x) {
  return x.biased_exponent() - Extended::kBias;
}

// a < b for positive normal values: the exponent first, then the significand.
bool less(Extended a, Extended b) {
  return a.biased_exponent() != b.biased_exponent() ? a.biased_exponent() < b.biased_exponent()
                                                    : a.significand < b.significand;
}

// 1 <= y < 2^63 rounded to the nearest integer, an exact half to the even one.
std::uint64_t nearest_integer(Extended y) {
  const int fraction_bits = 63 - binary_exponent(y);
  const std::uint64_t integer = y.significand >> fraction_bits;
  const extended::Wide twice_fraction = extended::Wide{y.significand - (integer << fraction_bits)}
                                        << 1;
  const extended::Wide one = extended::Wide{1} << fraction_bits;
  const bool up = twice_fraction > one || (twice_fraction == one && integer % 2 == 1);
  return integer + (up ? 1 : 0);
}

}  // namespace

DecimalValue defined_decimal_form(Extended finite_value) {
  if (finite_value.is_zero()) return {0, 1, 0};
  const Extended a = finite_value.magnitude();
  const int b = binary_exponent(a);
  const int k = static_cast<int>(std::lround(b * std::log10(2.0)));
  if (k >= 0 && k <= 15 && b >= 0 && (a.significand << (b + 1)) == 0) {
    const std::uint64_t whole = a.significand >> (63 - b);
    return {whole, static_cast<int>(std::to_string(whole).size()), 0};
  }
  int exponent = k - 15;
  Extended y = extended::multiply_normal(a, power_of_ten(-exponent));
  if (less(y, power_of_ten(15))) {
    y = extended::multiply_normal(y, power_of_ten(1));
    --exponent;
  }
  std::uint64_t digits = nearest_integer(y);
  if (digits == 10'000'000'000'000'000U) {
    // Rounded up to a 17th digit: the same value in 16.
    digits /= 10;
    ++exponent;
  }
  return {digits, 16, exponent};
}

}  // namespace counttab::numeric::testing
