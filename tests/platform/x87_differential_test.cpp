/*
 * Compares the x87 hardware arithmetic with the software one through first_difference, which
 * returns something to describe the first disagreement it finds for a pair of operands. Every
 * ordered pair of edge operands is tried, and then 100000 sampled pairs from a fixed seed, half of
 * them with b near a.
 */
#include <gtest/gtest.h>

#include "differential.hpp"
#include "extended_samples.hpp"
#include "platform/software_floating_point.hpp"
#include "platform/x87_floating_point.hpp"

namespace counttab::platform {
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
      // The message is streamed only when the assertion fails, that is, only when a difference
      // exists to dereference.
      ASSERT_FALSE(difference) << *difference;
    }
  }
}

// A quick sample; the exhaustive suite runs hundreds of times as many.
TEST_F(X87DifferentialTest, SampledOperands) {
  // A fixed seed makes a failing case number reproducible.
  ExtendedSampler sampler(20240601);
  for (int i = 0; i < 100000; ++i) {
    const Extended a = sampler.any();
    const Extended b = i % 2 == 0 ? sampler.near(a) : sampler.any();
    const auto difference = first_difference(hardware, software, a, b);
    ASSERT_FALSE(difference) << "case " << i << ": " << *difference;
  }
}

}  // namespace
}  // namespace counttab::platform
