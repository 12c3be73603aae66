// Known results of the software arithmetic, worked out by hand; they hold on
// every machine, including those without an x87 to compare with.
#include "extended/software_floating_point.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "differential.hpp"
#include "platform/cxx20_stand_ins.hpp"

namespace counttab::extended {
namespace {

// The integer bit alone; with a biased exponent equal to the bias it encodes 1.
constexpr std::uint64_t kOne = std::uint64_t{1} << 63;
// Sign set, exponent all ones, integer bit and top fraction bit: the result the table expects from
// every invalid operation.
constexpr Extended kIndefinite{0xC000000000000000, 0xFFFF};
// The integer bit alone at the all-ones exponent.
constexpr Extended kInfinity{kOne, 0x7FFF};

// Builds an encoding from an unbiased exponent, 16383 being the bias. For example, value(kOne,
// -64) gets biased exponent 16319 and stands for 2^-64.
constexpr Extended value(std::uint64_t significand, int exponent, bool negative = false) {
  return {significand, static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (exponent + 16383))};
}
// Biased exponent 0, read at the smallest normal's scale: the value is significand * 2^(1 - 16383
// - 63) = significand * 2^-16445.
constexpr Extended denormal(std::uint64_t significand) {
  return {significand, 0};
}
// Flips only the sign bit, so it also negates zeros, infinities and NaNs.
constexpr Extended negative(Extended x) {
  return {x.significand, static_cast<std::uint16_t>(x.sign_exponent ^ 0x8000)};
}

const Extended one = value(kOne, 0);
const Extended smallest_denormal = denormal(1);
const Extended smallest_normal{kOne, 1};
// All significand bits set at the largest finite exponent; one more ulp reaches infinity.
const Extended largest{~std::uint64_t{0}, 0x7FFE};
// Both NaNs keep the integer bit. The quiet one also has the bit below it set and the signaling
// one has that bit clear, and their distinct low payload bits show which operand came through.
const Extended quiet_nan{0xC000000000000005, 0x7FFF};
const Extended signaling_nan{0x8000000000000009, 0x7FFF};

using Operation = ExtendedResult (FloatingPoint::*)(Extended, Extended);

// One row of the table: operation is applied to a and b, and flags is the exact set expected,
// empty by default.
struct Case {
  const char* name = nullptr;
  Operation operation = nullptr;
  Extended a, b, expected;
  FloatingPointFlags flags = {};
};

// The rows also pin the special cases. Halving denormal 1 gives 0.5, which ties to 0, and halving
// 3 gives 1.5, which ties to the even 2. The largest finite plus half its ulp ties up to infinity
// with overflow, and inf / 0 raises nothing. Among NaNs the quiet one wins, then the larger
// significand, then the positive one, and a signaling NaN is quieted with invalid.
TEST(SoftwareFloatingPointTest, KnownResults) {
  const FloatingPointFlags invalid{.invalid = true};
  // The ulp of 1 is 2^-63, so value(kOne, -64) is exactly half of it. Added to 1, which is even,
  // it rounds down; added to 1 + ulp, which is odd, it rounds up to 1 + 2 ulp. Below 1 the spacing
  // halves to 2^-64, so 1 - 2^-64 is exact. 1 - 2^-65 lies halfway between that and 1 and ties to
  // the even 1.
  const Case cases[] = {
      {"1 + half ulp ties to even", &FloatingPoint::add, one, value(kOne, -64), one},
      {"odd + half ulp ties up", &FloatingPoint::add, value(kOne | 1, 0), value(kOne, -64),
       value(kOne | 2, 0)},
      {"1 + just over half ulp", &FloatingPoint::add, one, value(kOne | 1, -64),
       value(kOne | 1, 0)},
      {"1 - quarter ulp", &FloatingPoint::subtract, one, value(kOne, -66), one},
      {"1 - 2^-64 is exact", &FloatingPoint::subtract, one, value(kOne, -64),
       value(~std::uint64_t{0}, -1)},
      {"1 - 2^-65 ties back to 1", &FloatingPoint::subtract, one, value(kOne, -65), one},
      {"x - x is +0", &FloatingPoint::subtract, one, one, Extended{}},
      {"-0 + -0 is -0", &FloatingPoint::add, negative(Extended{}), negative(Extended{}),
       negative(Extended{})},
      {"smallest normal - smallest denormal", &FloatingPoint::subtract, smallest_normal,
       smallest_denormal, denormal(kOne - 1)},
      {"denormals add up to a normal", &FloatingPoint::add, denormal(kOne >> 1),
       denormal(kOne >> 1), smallest_normal},
      {"half the smallest denormal ties to 0", &FloatingPoint::divide, smallest_denormal,
       value(kOne, 1), Extended{}},
      {"three halves of it tie to 2", &FloatingPoint::divide, denormal(3), value(kOne, 1),
       denormal(2)},
      {"1 / 3", &FloatingPoint::divide, one, value(0xC000000000000000, 1),
       value(0xAAAAAAAAAAAAAAAB, -2)},
      {"2 / 3", &FloatingPoint::divide, value(kOne, 1), value(0xC000000000000000, 1),
       value(0xAAAAAAAAAAAAAAAB, -1)},
      {"12000000 / 12", &FloatingPoint::divide, value(0xB71B000000000000, 23),
       value(0xC000000000000000, 3), value(0xF424000000000000, 19)},
      {"(1 + ulp)^2 rounds", &FloatingPoint::multiply, value(kOne | 1, 0), value(kOne | 1, 0),
       value(kOne | 2, 0)},
      {"denormal * 2^63 is exact", &FloatingPoint::multiply, smallest_denormal, value(kOne, 63),
       smallest_normal},
      {"largest * 2 overflows",
       &FloatingPoint::multiply,
       largest,
       value(kOne, 1),
       kInfinity,
       {.overflow = true}},
      {"largest + its half ulp overflows",
       &FloatingPoint::add,
       largest,
       value(kOne, 16383 - 64),
       kInfinity,
       {.overflow = true}},
      {"1 / 0", &FloatingPoint::divide, one, Extended{}, kInfinity, {.divide_by_zero = true}},
      {"-1 / 0",
       &FloatingPoint::divide,
       negative(one),
       Extended{},
       negative(kInfinity),
       {.divide_by_zero = true}},
      {"0 / 0", &FloatingPoint::divide, Extended{}, Extended{}, kIndefinite, invalid},
      {"inf / inf", &FloatingPoint::divide, kInfinity, kInfinity, kIndefinite, invalid},
      {"inf - inf", &FloatingPoint::subtract, kInfinity, kInfinity, kIndefinite, invalid},
      {"0 * inf", &FloatingPoint::multiply, Extended{}, kInfinity, kIndefinite, invalid},
      {"inf / 0 is no fault", &FloatingPoint::divide, kInfinity, Extended{}, kInfinity},
      {"unnormal operand", &FloatingPoint::add, value(kOne >> 1, 0), one, kIndefinite, invalid},
      {"quiet NaN passes", &FloatingPoint::multiply, one, quiet_nan, quiet_nan},
      {"signaling NaN is quieted", &FloatingPoint::add, signaling_nan, one,
       Extended{0xC000000000000009, 0x7FFF}, invalid},
      {"quiet before signaling", &FloatingPoint::add, signaling_nan, quiet_nan, quiet_nan, invalid},
      {"larger significand of two quiet", &FloatingPoint::subtract, quiet_nan,
       Extended{0xC000000000000006, 0xFFFF}, Extended{0xC000000000000006, 0xFFFF}},
      {"equal significands: the positive", &FloatingPoint::add, negative(quiet_nan), quiet_nan,
       quiet_nan},
  };
  SoftwareFloatingPoint software;
  for (const Case& c : cases) {
    // Calls through the pointer to member, so each row picks its own operation.
    const ExtendedResult result = (software.*c.operation)(c.a, c.b);
    // Compared as hex text so a failure shows both encodings.
    EXPECT_EQ(hex(result.value), hex(c.expected)) << c.name;
    EXPECT_EQ(result.flags, c.flags) << c.name;
  }
}

// Floor rounds toward minus infinity. Negative fractions therefore move away from zero: -0.25 and
// even the smallest negative denormal become -1, while -0 stays -0.
TEST(SoftwareFloatingPointTest, FloorRoundsDown) {
  SoftwareFloatingPoint software;
  const struct {
    Extended operand, expected;
  } cases[] = {
      {value(0xA000000000000000, 1), value(kOne, 1)},                            // 2.5 -> 2
      {value(0xA000000000000000, 1, true), value(0xC000000000000000, 1, true)},  // -2.5 -> -3
      {value(kOne, -2, true), negative(one)},                                    // -0.25 -> -1
      {value(kOne, -2), Extended{}},                                             // 0.25 -> +0
      {negative(Extended{}), negative(Extended{})},                              // -0 stays
      {negative(smallest_denormal), negative(one)},
      {value(0xFFFFFFFFFFFFFFFF, 62), value(0xFFFFFFFFFFFFFFFE, 62)},  // last fraction bit
      {value(0xFFFFFFFFFFFFFFFF, 62, true), value(kOne, 63, true)},    // carries out
      {largest, largest},
      {kInfinity, kInfinity},
      {signaling_nan, Extended{0xC000000000000009, 0x7FFF}},
  };
  // value(all ones, 62) is (2^64 - 1) / 2 = 2^63 - 0.5. Floor drops the half and gives 2^63 - 1,
  // while its negative floors to -2^63, which needs the next exponent.
  for (const auto& c : cases) EXPECT_EQ(hex(software.floor(c.operand)), hex(c.expected));
}

TEST(SoftwareFloatingPointTest, GreaterIsExact) {
  SoftwareFloatingPoint software;
  // +0 and -0 compare equal, so neither is greater.
  EXPECT_FALSE(software.greater(Extended{}, negative(Extended{})));
  EXPECT_TRUE(software.greater(smallest_denormal, negative(Extended{})));
  EXPECT_TRUE(software.greater(value(kOne | 1, 0), one));
  EXPECT_TRUE(software.greater(negative(one), negative(value(kOne | 1, 0))));
  // Exponent 0 is read at the scale of exponent 1, so both encodings stand for 2^63 at the same
  // scale and are equal.
  EXPECT_FALSE(software.greater(Extended{kOne, 0}, smallest_normal)) << "pseudo-denormal equals it";
  EXPECT_TRUE(software.greater(smallest_normal, denormal(kOne - 1)));
  EXPECT_TRUE(software.greater(kInfinity, largest));
  // Any comparison with a NaN is false, in either order.
  EXPECT_FALSE(software.greater(quiet_nan, one));
  EXPECT_FALSE(software.greater(one, quiet_nan));
}

// The threshold operand has the top 24 significand bits set plus the next one, exactly halfway
// between the largest single and 2^128. The largest single's last bit is odd, so the tie rounds up
// and overflows, while one unit less stays finite.
TEST(SoftwareFloatingPointTest, SingleStoreThresholds) {
  SoftwareFloatingPoint software;
  const float largest_single = std::numeric_limits<float>::max();
  const struct {
    const char* name = nullptr;
    Extended operand;
    float expected = 0.0F;
    bool overflow = false;
  } cases[] = {
      {"just below the threshold", value(0xFFFFFF7FFFFFFFFF, 127), largest_single, false},
      {"the threshold", value(0xFFFFFF8000000000, 127), std::numeric_limits<float>::infinity(),
       true},
      {"negative threshold", value(0xFFFFFF8000000000, 127, true),
       -std::numeric_limits<float>::infinity(), true},
      {"smallest subnormal", value(kOne, -149), std::numeric_limits<float>::denorm_min(), false},
      {"half of it ties to 0", value(kOne, -150), 0.0F, false},
      {"just above half", value(kOne | 1, -150), std::numeric_limits<float>::denorm_min(), false},
      {"rounds up to the smallest normal", value(~std::uint64_t{0}, -127),
       std::numeric_limits<float>::min(), false},
      {"tie to even, down", value(0x8000008000000000, 0), 1.0F, false},
      {"tie to even, up", value(0x8000018000000000, 0), 0x1.000004p0F, false},
      {"denormal extended", smallest_denormal, 0.0F, false},
  };
  // Half the smallest subnormal, 2^-150, ties to the even 0, and just above it rounds up. An
  // extended denormal lies far below 2^-150 and stores as +0.
  for (const auto& c : cases) {
    const SingleResult result = software.to_single(c.operand);
    EXPECT_EQ(cxx20::bit_cast<std::uint32_t>(result.value),
              cxx20::bit_cast<std::uint32_t>(c.expected))
        << c.name;
    // Only overflow is checked per row; the other flags are not compared here.
    EXPECT_EQ(result.flags.overflow, c.overflow) << c.name;
  }
  // The expected pattern carries none of the NaN's payload, whose set bits lie below the fraction
  // bits a single keeps.
  EXPECT_EQ(cxx20::bit_cast<std::uint32_t>(software.to_single(signaling_nan).value), 0x7FC00000U);
  EXPECT_TRUE(software.to_single(signaling_nan).flags.invalid);
}

}  // namespace
}  // namespace counttab::extended
