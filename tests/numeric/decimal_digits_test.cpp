#include "numeric/decimal_digits.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "every_digit_path.hpp"

namespace counttab::numeric {
namespace {

// The reference: std::to_chars, padded with leading zeros to `count` digits.
std::string reference_digits(std::uint64_t value, int count) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  const std::string digits(buffer, end);
  return std::string(static_cast<std::size_t>(count) - digits.size(), '0') + digits;
}

void expect_digits(std::uint64_t value, int count) {
  // A guard byte after the digits shows that nothing is written past them.
  char buffer[17];
  buffer[count] = '#';
  const std::string written(buffer, write_digits(value, count, buffer) - buffer);
  ASSERT_EQ(written, reference_digits(value, count)) << value << ", " << count;
  ASSERT_EQ(buffer[count], '#') << value << ", " << count;
}

TEST(DecimalDigits, EveryCountAndItsEdges) {
  for (int count = 1; count <= 16; ++count) {
    const std::uint64_t limit = kDecimalPowers[count];
    for (std::uint64_t value :
         {std::uint64_t{0}, std::uint64_t{1}, limit / 10 - 1, limit / 10, limit / 2, limit - 1}) {
      expect_digits(value, count);
    }
  }
  std::mt19937_64 random(5);
  for (int i = 0; i < 100000; ++i) {
    const int count = 1 + static_cast<int>(random() % 16);
    expect_digits(random() % kDecimalPowers[count], count);
  }
}

// The digits, which of them are zeros, and how many zeros end them after the
// first, against the reference.
template <class Digits>
void expect_sixteen_digits(std::uint64_t value) {
  const SixteenDigits digits = Digits::sixteen_digits(value);
  char text[16];
  std::memcpy(text, &digits.first, 8);
  std::memcpy(text + 8, &digits.last, 8);
  const std::string expected = reference_digits(value, 16);
  ASSERT_EQ(std::string(text, sizeof text), expected) << value;
  std::uint32_t zeros = 0;
  for (int i = 0; i < 16; ++i) zeros |= (expected[i] == '0' ? 1U : 0U) << i;
  ASSERT_EQ(digits.zeros, zeros) << value;
  int trailing = 0;
  while (trailing < 15 && expected[15 - trailing] == '0') ++trailing;
  ASSERT_EQ(trailing_zero_digits(digits), trailing) << value;
}

// On each digit path.
template <class Digits>
class SixteenDigitsTest : public ::testing::Test {};
TYPED_TEST_SUITE(SixteenDigitsTest, testing::EveryDigitPath, testing::DigitPathName);

TYPED_TEST(SixteenDigitsTest, AgainstTheReference) {
  // Every group of four digits takes every value, in all four places at once.
  for (std::uint64_t four = 0; four < 10000; ++four)
    expect_sixteen_digits<TypeParam>(four * 1000100010001U);
  for (std::uint64_t value : {std::uint64_t{0}, std::uint64_t{1}, kDecimalPowers[15],
                              kDecimalPowers[16] - 1, std::uint64_t{4503599627370496}}) {
    expect_sixteen_digits<TypeParam>(value);
  }
  std::mt19937_64 random(7);
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t value = random() % kDecimalPowers[16];
    expect_sixteen_digits<TypeParam>(value);
    // The same digits ending in 0 to 15 zeros.
    const std::uint64_t step = kDecimalPowers[random() % 16];
    expect_sixteen_digits<TypeParam>(value / step * step);
  }
}

TEST(DecimalDigits, DigitCount) {
  for (int digits = 1; digits <= 20; ++digits) {
    const std::uint64_t lowest = kDecimalPowers[digits - 1];
    EXPECT_EQ(decimal_digit_count(lowest), digits) << lowest;
    if (digits > 1) {
      EXPECT_EQ(decimal_digit_count(lowest - 1), digits - 1) << lowest - 1;
    }
  }
  EXPECT_EQ(decimal_digit_count(UINT64_MAX), 20);
}

}  // namespace
}  // namespace counttab::numeric
