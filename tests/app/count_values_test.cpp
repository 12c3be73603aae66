#include "app/count_values.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "extended/x87_floating_point.hpp"
#include "numeric/number_text.hpp"

namespace counttab::app {
namespace {

// Thrown where the real check would end the run.
struct FaultStop {
  std::uint16_t fault;
  std::uint32_t position;
};

class StoppingStatementEnd final : public numeric::FaultExit {
 public:
  explicit StoppingStatementEnd(numeric::PendingFault& pending) : pending_(pending) {}
  void statement_end_check(std::uint32_t position) override {
    if (pending_.value() != 0) fault_exit(0, position);
  }
  [[noreturn]] void fault_exit(std::uint16_t fault, std::uint32_t position) override {
    const std::uint16_t pending = pending_.take();
    throw FaultStop{pending != 0 ? pending : fault, position};
  }

 private:
  numeric::PendingFault& pending_;
};

class CountValuesTest : public ::testing::Test {
 protected:
  SplitCount split(float crystal_hz, float f) {
    return split_count(arithmetic, statement_end, 270, crystal_hz, f);
  }
  float step(float crystal_hz, float f) {
    return step_count(arithmetic, statement_end, 912, crystal_hz, f);
  }
  std::string text(float value) {
    return std::string(numeric::number_item_text(arithmetic, extended::load_single(value))->view());
  }

  extended::X87FloatingPoint floating_point;
  numeric::PendingFault pending;
  numeric::Arithmetic arithmetic{floating_point, pending};
  StoppingStatementEnd statement_end{pending};
};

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

TEST_F(CountValuesTest, FaultsEndTheirStatement) {
  constexpr float kTiny = std::numeric_limits<float>::denorm_min();
  const struct {
    const char* name;
    bool split;
    float crystal_hz, f;
    std::uint16_t fault;
    std::uint32_t position;
  } cases[] = {
      {"split by zero", true, 12000000, 0, numeric::kFaultDivisionByZero, 270},
      {"split 0/0", true, 0, 0, numeric::kFaultDivisionByZero, 270},
      {"split by -0", true, 12000000, -0.0F, numeric::kFaultDivisionByZero, 270},
      {"cycle count beyond singles", true, 12000000, kTiny, numeric::kFaultOverflow, 270},
      {"step by zero", false, 12000000, 0, numeric::kFaultDivisionByZero, 912},
      {"step 0/0", false, 0, 0, numeric::kFaultDivisionByZero, 912},
      {"step count beyond singles", false, 12000000, kTiny, numeric::kFaultOverflow, 912},
  };
  for (const auto& c : cases) {
    try {
      if (c.split) {
        split(c.crystal_hz, c.f);
      } else {
        step(c.crystal_hz, c.f);
      }
      ADD_FAILURE() << c.name << ": no fault";
    } catch (const FaultStop& stop) {
      EXPECT_EQ(stop.fault, c.fault) << c.name;
      EXPECT_EQ(stop.position, c.position) << c.name;
    }
  }
}

// The number lines of the listing example: crystal 12000000, the first band
// 1000, 2000, 3000, 4000, 500, 1000 and the second 100, 150, 200, 300, 50, 100.
TEST_F(CountValuesTest, ListingExampleLines) {
  const std::string_view prefix = "         db     ";
  const auto line = [&](float first, float second) {
    return std::string(prefix) + text(first) + "," + text(second);
  };
  const auto split_line = [&](float f) {
    const SplitCount count = split(12000000, f);
    return line(count.high_part, count.low_part);
  };
  const auto step_line = [&](float low_hz, float high_hz) {
    return line(step(12000000, low_hz), step(12000000, high_hz));
  };
  EXPECT_EQ(split_line(1000), "         db      3 , 232 ");
  EXPECT_EQ(split_line(2000), "         db      1 , 244 ");
  EXPECT_EQ(split_line(3000), "         db      1 , 77 ");
  EXPECT_EQ(split_line(4000), "         db      0 , 250 ");
  EXPECT_EQ(step_line(500, 1000), "         db      59 , 28 ");
  EXPECT_EQ(line(-1, 1), "         db     -1 , 1 ");
  EXPECT_EQ(split_line(100), "         db      39 , 16 ");
  EXPECT_EQ(split_line(150), "         db      26 , 11 ");
  EXPECT_EQ(split_line(200), "         db      19 , 136 ");
  EXPECT_EQ(split_line(300), "         db      13 , 5 ");
  EXPECT_EQ(step_line(50, 100), "         db      622 , 309 ");
  EXPECT_EQ(line(-1, 3), "         db     -1 , 3 ");

  const auto zero_crystal_steps = line(step_count(arithmetic, statement_end, 912, 0, 500),
                                       step_count(arithmetic, statement_end, 1007, 0, 1000));
  EXPECT_EQ(zero_crystal_steps, "         db     -3 ,-3 ");
}

}  // namespace
}  // namespace counttab::app
