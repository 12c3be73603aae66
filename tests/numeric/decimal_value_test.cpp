#include "numeric/decimal_value.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "machine_arithmetic.hpp"

namespace counttab::numeric {
namespace {

using extended::load_double;
using extended::load_single;

class DecimalValueTest : public ::testing::Test {
 protected:
  extended::FloatingPoint& floating_point = testing::machine_floating_point();
  Arithmetic arithmetic{floating_point};
};

TEST_F(DecimalValueTest, DigitsAndExponent) {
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
    const DecimalValue value = decimal_value(arithmetic, load_single(c.value));
    EXPECT_EQ(value.digits, c.digits) << c.value;
    EXPECT_EQ(value.digit_count, c.digit_count) << c.value;
    EXPECT_EQ(value.exponent, c.exponent) << c.value;
  }
  EXPECT_EQ(arithmetic.pending_fault().value(), 0);
}

TEST_F(DecimalValueTest, ValuesBeyondSinglesAndWholeNumbersAreRefused) {
  EXPECT_THROW(decimal_value(arithmetic, load_double(1e39)), std::out_of_range);
  EXPECT_THROW(decimal_value(arithmetic, load_double(0x1p-150)), std::out_of_range);
  EXPECT_NO_THROW(decimal_value(arithmetic, load_double(0x1.fffffffffffffp127)));
  EXPECT_NO_THROW(decimal_value(arithmetic, load_double(0x1p-149)));
}

}  // namespace
}  // namespace counttab::numeric
