/*
 * Tests split_count and step_count on the machine floating point. Each fixture helper passes a
 * fixed program position, 270 for split and 912 for step, so the fault test can check where a
 * fault is reported. The split cases and the listing lines check crystal_hz / 12 / f broken into a
 * high part times 256 plus a low part, including the rounding at halves and with negative
 * operands. A division by zero or a result beyond the single range must come out as a
 * StatementFault naming the helper's position.
 */
#include "app/count_values.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "machine_arithmetic.hpp"
#include "numeric/stopping_fault_exit.hpp"

namespace counttab::app {
namespace {

using namespace numeric::position_literals;

class CountValuesTest : public ::testing::Test {
 protected:
  // Every split runs at 270_at and every step at 912_at; the fault cases expect exactly these
  // positions.
  SplitCount split(float crystal_hz, float f) {
    return split_count(arithmetic, statement_end, 270_at, crystal_hz, f);
  }
  float step(float crystal_hz, float f) {
    return step_count(arithmetic, statement_end, 912_at, crystal_hz, f);
  }

  extended::FloatingPoint& floating_point = testing::machine_floating_point();
  numeric::Arithmetic arithmetic{floating_point};
  // Built on the arithmetic's pending fault. Through it, the fault cases expect a fault to surface
  // as a thrown StatementFault.
  numeric::StoppingFaultExit statement_end{arithmetic.pending_fault()};
};

// The high part is the floor of the quotient divided by 256, and the low part is the remainder
// rounded, with no carry. For example, 6140 / 12 = 511.667 = 1 × 256 + 255.667 gives a low part of
// 256 and a high part that stays 1. Also, 12000000 / 12 / −1000 = −1000 = −4 × 256 + 24.
TEST_F(CountValuesTest, SplitCounts) {
  const struct {
    float crystal_hz, f, high_part, low_part;
  } cases[] = {
      {12000000, 1000, 3, 232},
      {12000000, 100, 39, 16},
      {24012, 2, 3, 232},               // remainder exactly 232.5 stays down
      {11059200, 440, 8, 47},           // 2094.5454 as a single: 46.545 rounds up
      {6140, 1, 1, 256},                // 255.667 rounds up to 256, no carry
      {6, 1, 0, 0},                     // 0.5 stays down
      {6.00000143051147461F, 1, 0, 1},  // 0.50000012 rounds up
      {12000000, -1000, -4, 24},        // floor moves toward minus infinity
      {-12000000, 300, -14, 251},       // -3333.3333 = -14 × 256 + 250.667
  };
  for (const auto& c : cases) {
    const SplitCount count = split(c.crystal_hz, c.f);
    EXPECT_EQ(count.high_part, c.high_part) << c.crystal_hz << " / 12 / " << c.f;
    EXPECT_EQ(count.low_part, c.low_part) << c.crystal_hz << " / 12 / " << c.f;
  }
}

// Halves stay down (59.5 → 59, 309.5 → 309), while just above a half rounds up (0.5026 → 1). A
// zero crystal gives −3 for any non-zero f of either sign.
TEST_F(CountValuesTest, StepCounts) {
  const struct {
    float crystal_hz, f, step_count;
  } cases[] = {
      {12000000, 1000, 28},  // 28.25
      {11059200, 300, 93},   // exactly 93
      {0, 1000, -3},         // -3 for any non-zero f
      {0, -7, -3},
      {12000000, 500, 59},     // 59.5 stays down
      {12000000, 50, 622},     // 622.0
      {12000000, 100, 309},    // 309.5 stays down
      {12000000, -1000, -34},  // -34.25
      {1345, 1, 1},            // 0.5026 rounds up
  };
  for (const auto& c : cases) {
    EXPECT_EQ(step(c.crystal_hz, c.f), c.step_count) << c.crystal_hz << ", " << c.f;
  }
}

// Every case must throw. A denormal f makes the quotient exceed the float range, which is an
// overflow rather than a huge value, and −0 counts as a zero divisor.
TEST_F(CountValuesTest, FaultsEndTheirStatement) {
  constexpr float kTiny = std::numeric_limits<float>::denorm_min();
  const struct {
    const char* name;
    bool split;
    float crystal_hz, f;
    std::uint16_t fault;
    numeric::ProgramPosition position;
  } cases[] = {
      {"split by zero", true, 12000000, 0, numeric::kFaultDivisionByZero, 270_at},
      {"split 0/0", true, 0, 0, numeric::kFaultDivisionByZero, 270_at},
      {"split by -0", true, 12000000, -0.0F, numeric::kFaultDivisionByZero, 270_at},
      {"cycle count beyond singles", true, 12000000, kTiny, numeric::kFaultOverflow, 270_at},
      {"step by zero", false, 12000000, 0, numeric::kFaultDivisionByZero, 912_at},
      {"step 0/0", false, 0, 0, numeric::kFaultDivisionByZero, 912_at},
      {"step count beyond singles", false, 12000000, kTiny, numeric::kFaultOverflow, 912_at},
  };
  for (const auto& c : cases) {
    try {
      if (c.split) {
        split(c.crystal_hz, c.f);
      } else {
        step(c.crystal_hz, c.f);
      }
      // Reached only when the call returned normally. The case fails and the loop goes on.
      ADD_FAILURE() << c.name << ": no fault";
    } catch (const numeric::StatementFault& stop) {
      EXPECT_EQ(stop.fault, c.fault) << c.name;
      EXPECT_EQ(stop.position, c.position) << c.name;
    }
  }
}

// The count pairs on the number lines of the listing example: crystal
// 12000000, the first band 1000, 2000, 3000, 4000, 500, 1000 and the second
// 100, 150, 200, 300, 50, 100; with a zero crystal every step count is -3.
TEST_F(CountValuesTest, ListingExampleLines) {
  struct Pair {
    float first, second;
  };
  // The crystal is fixed at 12000000, as on the listing's number lines.
  const auto split_pair = [&](float f) {
    const SplitCount count = split(12000000, f);
    return Pair{count.high_part, count.low_part};
  };
  const auto step_pair = [&](float crystal_hz, float low_hz, float high_hz) {
    return Pair{step(crystal_hz, low_hz), step(crystal_hz, high_hz)};
  };
  // The counts are computed while the array is built, so a fault would leave the test before any
  // comparison.
  const struct {
    const char* line;
    Pair counts, expected;
  } cases[] = {
      {"split 1000", split_pair(1000), {3, 232}},
      {"split 2000", split_pair(2000), {1, 244}},
      {"split 3000", split_pair(3000), {1, 77}},
      {"split 4000", split_pair(4000), {0, 250}},
      {"steps 500, 1000", step_pair(12000000, 500, 1000), {59, 28}},
      {"split 100", split_pair(100), {39, 16}},
      {"split 150", split_pair(150), {26, 11}},
      {"split 200", split_pair(200), {19, 136}},
      {"split 300", split_pair(300), {13, 5}},
      {"steps 50, 100", step_pair(12000000, 50, 100), {622, 309}},
      {"steps with a zero crystal", step_pair(0, 500, 1000), {-3, -3}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.counts.first, c.expected.first) << c.line;
    EXPECT_EQ(c.counts.second, c.expected.second) << c.line;
  }
}

}  // namespace
}  // namespace counttab::app
