#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "differential.hpp"
#include "extended/software_floating_point.hpp"
#include "extended/x87_floating_point.hpp"
#include "extended_samples.hpp"

namespace counttab::extended {
namespace {

class X87DifferentialTest : public ::testing::Test {
 protected:
  X87FloatingPoint hardware;
  SoftwareFloatingPoint software;
};

TEST_F(X87DifferentialTest, EveryPairOfEdgeOperands) {
  const auto edges = edge_operands();
  for (const Extended a : edges) {
    for (const Extended b : edges) {
      const auto difference = first_difference(hardware, software, a, b);
      ASSERT_FALSE(difference) << *difference;
    }
  }
}

// The software arithmetic takes a short path when both exponents lie well
// inside the range, and its store one for the singles' normal range; every
// pair across the edges of those bands must still match, including results
// that overflow, cancel or become denormal, and stores that tie or carry.
TEST_F(X87DifferentialTest, EveryPairAcrossTheShortPathBoundaries) {
  const int exponents[] = {1,     2,     63,    64,    65,    66,     67,     8190,   8191,
                           8192,  8193,  16256, 16257, 16258, 16382,  16383,  16508,  16509,
                           16510, 24572, 24573, 24574, 24575, 0x7FFB, 0x7FFC, 0x7FFD, 0x7FFE};
  const std::uint64_t significands[] = {0x8000000000000000, 0x8000000000000001, 0xC000000000000000,
                                        0xFFFFFFFFFFFFFFFF, 0x8000008000000000, 0x8000018000000000,
                                        0xFFFFFF8000000000, 0x800000C000000000};
  std::vector<Extended> operands;
  for (const int exponent : exponents) {
    for (const std::uint64_t significand : significands) {
      for (const std::uint16_t sign : {0x0000, 0x8000}) {
        operands.push_back({significand, static_cast<std::uint16_t>(sign | exponent)});
      }
    }
  }
  for (const Extended a : operands) {
    for (const Extended b : operands) {
      const auto difference = first_difference(hardware, software, a, b);
      ASSERT_FALSE(difference) << *difference;
    }
  }
}

// A quick sample; the exhaustive suite runs hundreds of times as many.
TEST_F(X87DifferentialTest, SampledOperands) {
  ExtendedSampler sampler(20240601);
  for (int i = 0; i < 100000; ++i) {
    const Extended a = sampler.any();
    const Extended b = i % 2 == 0 ? sampler.near(a) : sampler.any();
    const auto difference = first_difference(hardware, software, a, b);
    ASSERT_FALSE(difference) << "case " << i << ": " << *difference;
  }
}

}  // namespace
}  // namespace counttab::extended
