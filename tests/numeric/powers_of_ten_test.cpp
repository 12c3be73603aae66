/*
 * Compares the power_of_ten table with MPFR's correctly rounded 10^n for each n from
 * kSmallestPowerOfTen to kLargestPowerOfTen. It also compares the powers 10^0 through 10^18 with
 * exact integers.
 */
#include "numeric/powers_of_ten.hpp"

#include <gtest/gtest.h>

#include <cstdint>

#include "mpfr_reference.hpp"

namespace counttab::numeric {
namespace {

TEST(PowersOfTen, EveryEntryIsTheCorrectlyRoundedPower) {
  for (int n = kSmallestPowerOfTen; n <= kLargestPowerOfTen; ++n) {
    EXPECT_EQ(power_of_ten(n), testing::reference_power_of_ten(n)) << "10^" << n;
  }
}

TEST(PowersOfTen, UpToTenToTheEighteenTheyAreExact) {
  // Each power up to 10^18 fits in a uint64 and so loads without rounding.
  std::uint64_t exact = 1;
  for (int n = 0; n <= 18; ++n, exact *= 10) {
    EXPECT_EQ(power_of_ten(n), extended::load_uint64(exact)) << "10^" << n;
  }
}

}  // namespace
}  // namespace counttab::numeric
