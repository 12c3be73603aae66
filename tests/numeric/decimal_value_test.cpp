#include "numeric/decimal_value.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

#include "defined_decimal_form.hpp"
#include "platform/cxx20_stand_ins.hpp"

namespace counttab::numeric {
namespace {

using extended::load_double;
using extended::load_single;

TEST(DecimalValueTest, DigitsAndExponent) {
  const struct {
    float value;
    std::uint64_t digits;
    int digit_count;
    int exponent;
  } cases[] = {
      {0.0F, 0, 1, 0},
      {-0.0F, 0, 1, 0},
      {-255, 255, 3, 0},
      {0x1p52F, 4503599627370496, 16, 0},
      {0.5F, 5000000000000000, 16, -16},
      {0.1F, 1000000014901161, 16, -16},
      {1e16F, 1000000027256422, 16, 1},
      {std::numeric_limits<float>::denorm_min(), 1401298464324817, 16, -60},
      {std::numeric_limits<float>::max(), 3402823466385289, 16, 23},
  };
  for (const auto& c : cases) {
    const DecimalValue value = decimal_value(load_single(c.value));
    EXPECT_EQ(value.digits, c.digits) << c.value;
    EXPECT_EQ(value.digit_count, c.digit_count) << c.value;
    EXPECT_EQ(value.exponent, c.exponent) << c.value;
  }
}

// Values a digit short of 16 whose single product by 10^(n + 1) lies near a
// half, where the twice rounded product rounds the other way: the digits are
// the twice rounded ones.
TEST(DecimalValueTest, ShortValuesNearAHalfKeepTheTwiceRoundedDigits) {
  const struct {
    extended::Extended value;
    std::uint64_t digits = 0;
    int exponent = 0;
  } cases[] = {
      {load_single(cxx20::bit_cast<float>(0x0000CB9CU)), 7304128115446676, -56},
      {load_single(cxx20::bit_cast<float>(0x00043EEAU)), 3899112976983804, -55},
      {extended::load_uint64(0xDA32EDB0B80C8FU), 6141754137641281, 1},
      {extended::load_uint64(0x12A4A417BFB04EBU), 8396118817315351, 1},
  };
  for (const auto& c : cases) {
    const DecimalValue value = decimal_value(c.value);
    EXPECT_EQ(value.digits, c.digits) << c.digits;
    EXPECT_EQ(value.digit_count, 16) << c.digits;
    EXPECT_EQ(value.exponent, c.exponent) << c.digits;
  }
}

// Every single is checked against the defined steps elsewhere (all 2^32 of
// them); the whole numbers from 2^52 to below 2^64, which take the same steps
// with significands of up to 64 bits, are sampled here: every width, and the
// largest.
TEST(DecimalValueTest, WholeNumbersFromTwoToThe52UpHaveTheDefinedForm) {
  std::mt19937_64 random(52);
  std::vector<std::uint64_t> values = {~std::uint64_t{0}, std::uint64_t{1} << 52,
                                       (std::uint64_t{1} << 53) - 1, 9999999999999999};
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t bits = random();
    values.push_back(bits >> (i % 12) | std::uint64_t{1} << (63 - i % 12));
  }
  for (const std::uint64_t value : values) {
    const extended::Extended x = extended::load_uint64(value);
    const DecimalValue form = decimal_value(x);
    const DecimalValue defined = testing::defined_decimal_form(x);
    ASSERT_EQ(form.digits, defined.digits) << value;
    ASSERT_EQ(form.digit_count, defined.digit_count) << value;
    ASSERT_EQ(form.exponent, defined.exponent) << value;
  }
}

TEST(DecimalValueTest, ValuesBeyondSinglesAndWholeNumbersAreRefused) {
  EXPECT_THROW(decimal_value(load_double(1e39)), std::out_of_range);
  EXPECT_THROW(decimal_value(load_double(0x1p-150)), std::out_of_range);
  EXPECT_NO_THROW(decimal_value(load_double(0x1.fffffffffffffp127)));
  EXPECT_NO_THROW(decimal_value(load_double(0x1p-149)));
}

}  // namespace
}  // namespace counttab::numeric
