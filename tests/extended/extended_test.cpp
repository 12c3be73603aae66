/*
 * Checks that the load functions widen singles, doubles and integers into the extended format
 * without changing their value, as measured by value_of.
 */
#include "extended/extended.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace counttab::extended {
namespace {

// The value an encoding stands for, exact wherever long double has 64
// significand bits or more (the x87 format, binary128).
long double value_of(Extended x) {
  // With at least 64 digits the 64-bit significand converts without rounding; on any other target
  // this test does not compile.
  static_assert(std::numeric_limits<long double>::digits >= 64);
  // Denormals share the smallest normal's scale, hence the max with 1, and 63 moves the binary
  // point behind the integer bit. For 1, {1 << 63, kBias}, the exponent is -63 and 2^63 * 2^-63 =
  // 1.
  const int exponent = std::max(x.biased_exponent(), 1) - Extended::kBias - 63;
  const long double magnitude = std::ldexp(static_cast<long double>(x.significand), exponent);
  return x.negative() ? -magnitude : magnitude;
}

TEST(ExtendedLoad, SinglesWidenExactly) {
  const float cases[] = {0.0F,
                         1.0F,
                         -1.5F,
                         0.1F,
                         3.4028234663852886e38F,
                         std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::denorm_min(),
                         -std::numeric_limits<float>::denorm_min() * 3.0F,
                         12000000.0F};
  for (float value : cases) {
    EXPECT_EQ(value_of(load_single(value)), static_cast<long double>(value)) << value;
  }
  // value_of cannot tell -0 from +0 with ==, so the sign is checked on its own.
  EXPECT_TRUE(load_single(-0.0F).negative());
  EXPECT_TRUE(load_single(-0.0F).is_zero());
  EXPECT_TRUE(load_single(std::numeric_limits<float>::infinity()).is_infinity());
  EXPECT_TRUE(load_single(std::numeric_limits<float>::quiet_NaN()).is_nan());
}

TEST(ExtendedLoad, IntegersAndDoublesWidenExactly) {
  for (int value : {0, 1, -1, 3, 12, 256, 384, 32767, -32768}) {
    EXPECT_EQ(value_of(load_int16(static_cast<std::int16_t>(value))), value);
  }
  for (double value : {0.5, -0.25, 1e300, 4.9406564584124654e-324, 2.2250738585072014e-308}) {
    EXPECT_EQ(value_of(load_double(value)), static_cast<long double>(value)) << value;
  }
  // The value needs 60 bits, within the 64-bit significand, so it must load exactly.
  EXPECT_EQ(value_of(load_uint64(999999999999999999ULL)), 999999999999999999.0L);
}

}  // namespace
}  // namespace counttab::extended
