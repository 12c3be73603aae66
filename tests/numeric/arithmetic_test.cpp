/*
 * Tests Arithmetic on the machine floating point: the fault code each failing operation leaves
 * pending, that the first fault is kept until taken, where stores to single overflow or round to
 * zero, how flushed stores zero what falls below the normal range, and floor.
 * pending_fault().take() reads and clears the fault, as FirstFaultWins shows, so each check starts
 * clean.
 */
#include "numeric/arithmetic.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "machine_arithmetic.hpp"
#include "platform/cxx20_stand_ins.hpp"

namespace counttab::numeric {
namespace {

using extended::load_double;
using extended::load_int16;
using extended::load_single;

class ArithmeticTest : public ::testing::Test {
 protected:
  extended::FloatingPoint& floating_point = testing::machine_floating_point();
  Arithmetic arithmetic{floating_point};
};

TEST_F(ArithmeticTest, FaultClassification) {
  const Extended zero = load_int16(0);
  const Extended one = load_int16(1);
  Extended huge = load_double(1e300);
  // Four squarings of 1e300 give 1e4800, still inside the extended range.
  for (int i = 0; i < 4; ++i) huge = arithmetic.multiply(huge, huge);
  ASSERT_EQ(arithmetic.pending_fault().take(), 0) << "1e4800 still fits the extended range";

  struct Case {
    const char* name = nullptr;
    Extended (Arithmetic::*operation)(Extended, Extended) = nullptr;
    Extended a, b;
    std::uint16_t fault = 0;
  };
  const Extended infinity = load_single(std::numeric_limits<float>::infinity());
  // inf/inf counts as a division by zero rather than invalid, and inf/0 and an underflow to near
  // zero raise nothing.
  const Case cases[] = {
      {"1/0", &Arithmetic::divide, one, zero, kFaultDivisionByZero},
      {"0/0", &Arithmetic::divide, zero, zero, kFaultDivisionByZero},
      {"inf/inf", &Arithmetic::divide, infinity, infinity, kFaultDivisionByZero},
      {"inf-inf", &Arithmetic::subtract, infinity, infinity, kFaultInvalidOperation},
      {"0*inf", &Arithmetic::multiply, zero, infinity, kFaultInvalidOperation},
      {"overflow", &Arithmetic::multiply, huge, huge, kFaultOverflow},
      {"1/huge", &Arithmetic::divide, one, huge, 0},
      {"inf/0", &Arithmetic::divide, infinity, zero, 0},
  };
  for (const Case& c : cases) {
    (arithmetic.*c.operation)(c.a, c.b);
    EXPECT_EQ(arithmetic.pending_fault().take(), c.fault) << c.name;
  }
}

TEST_F(ArithmeticTest, FirstFaultWins) {
  arithmetic.divide(load_int16(1), load_int16(0));
  // Storing 1e600 to single overflows, but the pending division by zero stays the one reported.
  arithmetic.store(arithmetic.multiply(load_double(1e300), load_double(1e300)));
  EXPECT_EQ(arithmetic.pending_fault().take(), kFaultDivisionByZero);
  EXPECT_EQ(arithmetic.pending_fault().value(), 0);
}

TEST_F(ArithmeticTest, StoreThresholds) {
  const float largest = std::numeric_limits<float>::max();
  // (2 - 2^-24) * 2^127 is the tie that rounds up to overflow; just below it stores the largest.
  const Extended tie = load_double(0x1.ffffffp127);
  const Extended below_tie = arithmetic.subtract(tie, load_double(0x1p64));  // one extended ulp
  EXPECT_EQ(arithmetic.store(below_tie), largest);
  EXPECT_EQ(arithmetic.pending_fault().take(), 0);
  // The tie rounds up to 2^128, which is beyond the single range.
  arithmetic.store(tie);
  EXPECT_EQ(arithmetic.pending_fault().take(), kFaultOverflow);

  EXPECT_EQ(arithmetic.store(load_double(0x1p-149)), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(arithmetic.store(load_double(0x1p-150)), 0.0F)
      << "half the smallest subnormal ties to 0";
  // Neither rounding to the smallest subnormal nor rounding to zero raises a fault.
  EXPECT_EQ(arithmetic.pending_fault().take(), 0);
}

TEST_F(ArithmeticTest, FlushedStoresZeroWhatRoundsBelowTheNormalRange) {
  // Same machine floating point, but stores flush instead of keeping subnormals.
  Arithmetic flushing{floating_point, SubnormalStores::kFlushed};
  const struct {
    double value;
    float stored;
  } cases[] = {
      {0x1p-149, 0.0F},
      {-0x1p-149, -0.0F},
      // 24 bits hold 2^-126 - 2^-150 exactly: below the normal range, so zero,
      // although the subnormal rounding of the coprocessor would give 2^-126.
      {0x1.fffffep-127, 0.0F},
      {0x1p-126 - 0x1p-151 - 0x1p-170, 0.0F},
      {0x1p-126 - 0x1p-151, 0x1p-126F},  // the tie goes to the even 2^-126
      {0x1p-126, 0x1p-126F},
  };
  for (const auto& c : cases) {
    const float stored = flushing.store(load_double(c.value));
    // Bits are compared so that -0.0 and 0.0 count as different.
    EXPECT_EQ(cxx20::bit_cast<std::uint32_t>(stored), cxx20::bit_cast<std::uint32_t>(c.stored))
        << c.value;
  }
  EXPECT_EQ(flushing.pending_fault().take(), 0);
  // The default arithmetic keeps subnormals, and there this value rounds up to 2^-126.
  EXPECT_EQ(arithmetic.store(load_double(0x1.fffffep-127)), 0x1p-126F)
      << "the coprocessor rounds at the subnormal precision";
}

TEST_F(ArithmeticTest, FloorRoundsTowardMinusInfinity) {
  const struct {
    double value, floor;
  } cases[] = {{2.5, 2}, {-2.5, -3}, {-0.25, -1}, {7, 7}, {0x1p70, 0x1p70}};
  for (const auto& c : cases) {
    EXPECT_EQ(arithmetic.floor(load_double(c.value)), load_double(c.floor)) << c.value;
  }
  EXPECT_EQ(arithmetic.floor(load_double(-0.0)), load_double(-0.0));
}

}  // namespace
}  // namespace counttab::numeric
