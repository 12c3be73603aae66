/*
 * Checks the 128-bit helpers: splitting a value into halves and rebuilding it, leading-zero counts
 * and bit width on both sides of the boundary between the halves, and 128-by-64 division into
 * quotient and remainder.
 */
#include "extended/wide_integer.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace counttab::extended {
namespace {

constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

TEST(WideIntegerTest, HalvesAndLeadingZerosAcrossTheMiddle) {
  const struct {
    Wide value;
    int leading_zeros;
  } cases[] = {
      {0, 128},
      {1, 127},
      {kAllOnes, 64},
      {wide(1, 0), 63},  // the first bit of the high half
      {wide(1, kAllOnes), 63},
      {wide(0x8000000000000000, 0), 0},
      {wide(kAllOnes, kAllOnes), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << high_half(c.value) << ':' << low_half(c.value));
    EXPECT_EQ(countl_zero(c.value), c.leading_zeros);
    // The width is 128 minus the leading zeros, so 0 has width 0 and the high half's first bit
    // gives width 65.
    EXPECT_EQ(bit_width(c.value), 128 - c.leading_zeros);
    EXPECT_EQ(wide(high_half(c.value), low_half(c.value)), c.value);
  }
}

TEST(WideIntegerTest, DivisionGivesQuotientAndRemainder) {
  const struct {
    std::uint64_t high, low, divisor, quotient, remainder;
  } cases[] = {
      {0, 7, 2, 3, 1},
      {0, kAllOnes, 1, kAllOnes, 0},
      {1, 0, 2, 0x8000000000000000, 0},  // 2^64 / 2
      // The largest quotient that fits: (2^64 - 1) * d + (d - 1) over d.
      {0x7FFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFF, 0x8000000000000000, kAllOnes, 0x7FFFFFFFFFFFFFFF},
      {0x5555555555555555, 0x5555555555555555, 0xAAAAAAAAAAAAAAAB, 0x7FFFFFFFFFFFFFFF,
       0x8000000000000000},
  };
  // Every row keeps high below the divisor, which is what holds the quotient under 2^64.
  for (const auto& c : cases) {
    const QuotientRemainder result = divide_wide(c.high, c.low, c.divisor);
    // The defining identity, checked in the wide type itself.
    EXPECT_EQ(Wide{result.quotient} * c.divisor + result.remainder, wide(c.high, c.low));
    // A remainder below the divisor, together with the identity, makes quotient and remainder
    // unique.
    EXPECT_LT(result.remainder, c.divisor);
    EXPECT_EQ(result.quotient, c.quotient);
    EXPECT_EQ(result.remainder, c.remainder);
  }
}

}  // namespace
}  // namespace counttab::extended
