/*
 * Checks scan_number's rounding against MPFR on random decimal texts and on one mantissa at each
 * exponent from -306 to 306. Each Decimal keeps its text together with the integer its digits
 * spell and an effective exponent, so that value = mantissa × 10^effective. reference() uses that
 * exponent to choose MPFR's reading of the whole text or the mantissa scaled by the rounded power.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "machine_arithmetic.hpp"
#include "mpfr_reference.hpp"
#include "numeric/scan_number.hpp"

namespace counttab::numeric {
namespace {

// A decimal number as the scan reads it and as MPFR reads it.
struct Decimal {
  std::string text;
  std::uint64_t mantissa = 0;
  int effective_exponent = 0;
};

extended::Extended reference(const Decimal& decimal) {
  const int e = decimal.effective_exponent;
  // Within ±18, MPFR reads the whole text, giving one correct rounding. Beyond that, the expected
  // value is the mantissa times or over the correctly rounded power, rounded once more.
  if (e >= -18 && e <= 18) return testing::reference_decimal_value(decimal.text.c_str());
  extended::Extended value = testing::reference_scaled_value(decimal.mantissa, e);
  // reference_scaled_value takes an unsigned mantissa, so a leading minus is applied afterwards by
  // setting the sign bit of sign_exponent.
  if (decimal.text.front() == '-') value.sign_exponent |= 0x8000U;
  return value;
}

class ScanNumberRoundingTest : public ::testing::Test {
 protected:
  void expect_reference_value(const Decimal& decimal) {
    const ScannedNumber scanned = scan_number(arithmetic, decimal.text);
    ASSERT_FALSE(scanned.malformed) << decimal.text;
    // The whole text must be consumed, so a scan that stops early at a point or exponent fails
    // here instead of comparing a shorter number.
    ASSERT_EQ(scanned.length, decimal.text.size()) << decimal.text;
    EXPECT_EQ(scanned.value, reference(decimal)) << decimal.text;
  }

  extended::FloatingPoint& floating_point = counttab::testing::machine_floating_point();
  Arithmetic arithmetic{floating_point};
};

// Up to 10^18 the value is the correctly rounded decimal; beyond, one rounding
// of the mantissa times or over the correctly rounded power.
TEST_F(ScanNumberRoundingTest, RandomDecimalsRoundOnce) {
  std::mt19937_64 random(1979);
  for (int i = 0; i < 100000; ++i) {
    Decimal decimal;
    if (random() % 2 == 0) decimal.text += '-';
    // At most 18 digits keeps the mantissa below 10^18, so accumulating it in a uint64 cannot
    // overflow.
    const int digits = 1 + static_cast<int>(random() % 18);
    // point runs from -1 to digits. -1 writes no point, 0 puts it before the first digit, and
    // digits puts it after the last. For 3 digits with point 1 the text is "d.dd" and
    // fraction_digits is 2.
    const int point = static_cast<int>(random() % (digits + 2)) - 1;  // -1: no point
    for (int d = 0; d < digits; ++d) {
      if (d == point) decimal.text += '.';
      const auto digit = static_cast<int>(random() % 10);
      decimal.text += static_cast<char>('0' + digit);
      decimal.mantissa = decimal.mantissa * 10 + static_cast<std::uint64_t>(digit);
    }
    if (point == digits) decimal.text += '.';
    const int fraction_digits = point < 0 ? 0 : digits - point;
    // Half the numbers stay within 10^±18, where the rounding is exact.
    const int range = i % 2 == 0 ? 18 : 306;
    const int effective = static_cast<int>(random() % (2 * range + 1)) - range;
    // The written exponent adds back the fraction digits. "1.25e3" has mantissa 125, 2 fraction
    // digits and effective exponent 1, since 125 × 10^1 = 1250.
    const int exponent = effective + fraction_digits;
    // A zero exponent is written only half the time, so texts without an exponent part are covered
    // too.
    if (exponent != 0 || random() % 2 == 0) decimal.text += "e" + std::to_string(exponent);
    decimal.effective_exponent = effective;
    expect_reference_value(decimal);
  }
}

TEST_F(ScanNumberRoundingTest, EveryPowerOfTheRange) {
  for (int e = -306; e <= 306; ++e) {
    const std::uint64_t mantissa = 123456789012345678;
    expect_reference_value({"123456789012345678e" + std::to_string(e), mantissa, e});
  }
}

}  // namespace
}  // namespace counttab::numeric
