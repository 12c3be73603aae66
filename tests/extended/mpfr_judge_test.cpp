// MPFR at 64-bit precision, with its exponent range set to the extended
// format's, judges the software arithmetic and the x87 independently.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <vector>

#include "differential.hpp"
#include "extended/software_floating_point.hpp"
#include "extended/x87_floating_point.hpp"
#include "extended_samples.hpp"
#include "mpfr_extended.hpp"

namespace counttab::extended {
namespace {

using testing::kExtendedMaxExponent;
using testing::kExtendedMinExponent;
using testing::MpfrNumber;
using testing::set_exponent_range;
using testing::set_extended;
using testing::to_extended;

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

// MPFR places the significand in [0.5, 1), so emin -148 makes 0.5 * 2^-148 = 2^-149 the smallest
// subnormal single, and emax 128 admits only values below 2^128.
constexpr mpfr_exp_t kSingleMinExponent = -148;  // 2^-149
constexpr mpfr_exp_t kSingleMaxExponent = 128;

// Only invalid (MPFR's NaN flag), divide-by-zero and overflow are compared; underflow and inexact
// are not.
FloatingPointFlags flags() {
  return {.invalid = mpfr_nanflag_p() != 0,
          .divide_by_zero = mpfr_divby0_p() != 0,
          .overflow = mpfr_overflow_p() != 0};
}

using MpfrOperation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

ExtendedResult judge(MpfrOperation operation, Extended a, Extended b) {
  // Set on every call because judge_single narrows the same global range, and the test interleaves
  // the two.
  set_exponent_range(kExtendedMinExponent, kExtendedMaxExponent);
  MpfrNumber x, y, r;
  set_extended(x.get(), a);
  set_extended(y.get(), b);
  // Cleared first so the flags describe this one operation alone.
  mpfr_clear_flags();
  const int ternary = operation(r.get(), x.get(), y.get(), MPFR_RNDN);
  // Rounds again at the bottom of the exponent range, giving the gradual underflow of a format
  // with denormals; the ternary value says which way the first rounding went.
  mpfr_subnormalize(r.get(), ternary, MPFR_RNDN);
  return {to_extended(r.get()), flags()};
}

Extended judge_floor(Extended a) {
  set_exponent_range(kExtendedMinExponent, kExtendedMaxExponent);
  MpfrNumber x, r;
  set_extended(x.get(), a);
  // No flags are taken from floor.
  mpfr_floor(r.get(), x.get());
  return to_extended(r.get());
}

bool judge_greater(Extended a, Extended b) {
  set_exponent_range(kExtendedMinExponent, kExtendedMaxExponent);
  MpfrNumber x, y;
  set_extended(x.get(), a);
  set_extended(y.get(), b);
  // mpfr_greater_p is false whenever either operand is NaN.
  return mpfr_greater_p(x.get(), y.get()) != 0;
}

SingleResult judge_single(Extended a) {
  set_exponent_range(kSingleMinExponent, kSingleMaxExponent);
  // 24 bits of precision, the width of a single's significand.
  MpfrNumber s(24);
  mpfr_clear_flags();
  const int ternary = set_extended(s.get(), a);
  mpfr_subnormalize(s.get(), ternary, MPFR_RNDN);
  return {mpfr_get_flt(s.get(), MPFR_RNDN), flags()};
}

// MPFR knows no NaN payloads and no unsupported encodings.
bool judged(Extended x) {
  // An infinity is judged only when its significand is exactly the integer bit. Other encodings
  // pass only when finite with either a zero exponent or the integer bit set, so pseudo-denormals
  // are kept and unnormals are skipped.
  if (x.is_infinity()) return x.significand == kIntegerBit;
  return x.is_finite() && (x.biased_exponent() == 0 || (x.significand & kIntegerBit) != 0);
}

class MpfrJudgeTest : public ::testing::Test {
 protected:
  // The judge functions change MPFR's global exponent range. Saving it here and restoring it in
  // TearDown leaves other tests on the range they started with.
  void SetUp() override {
    saved_min_ = mpfr_get_emin();
    saved_max_ = mpfr_get_emax();
  }
  void TearDown() override { set_exponent_range(saved_min_, saved_max_); }

 private:
  mpfr_exp_t saved_min_ = 0;
  mpfr_exp_t saved_max_ = 0;
};

TEST_F(MpfrJudgeTest, BothArithmeticsRoundAsMpfrDoes) {
  X87FloatingPoint hardware;
  SoftwareFloatingPoint software;
  FloatingPoint* const judged_arithmetics[] = {&hardware, &software};
  ExtendedSampler sampler(7);
  int cases = 0;
  // Only judged pairs count. A rejected pair draws again without advancing cases, so exactly 20000
  // pairs are checked.
  while (cases < 20000) {
    const Extended a = sampler.any();
    // Even cases pair a with a nearby operand for cancellation and ties; odd cases pair it with an
    // independent one.
    const Extended b = cases % 2 == 0 ? sampler.near(a) : sampler.any();
    if (!judged(a) || !judged(b)) continue;
    ++cases;
    // The MPFR results are computed once per pair and shared by both arithmetics.
    const ExtendedResult sum = judge(mpfr_add, a, b);
    const ExtendedResult difference = judge(mpfr_sub, a, b);
    const ExtendedResult product = judge(mpfr_mul, a, b);
    const ExtendedResult quotient = judge(mpfr_div, a, b);
    const Extended floor = judge_floor(a);
    const bool greater = judge_greater(a, b);
    const SingleResult single = judge_single(a);
    for (FloatingPoint* arithmetic : judged_arithmetics) {
      const auto name = arithmetic == &hardware ? "x87 " : "software ";
      const std::string operands = hex(a) + ", " + hex(b);
      auto same = [](const ExtendedResult& x, const ExtendedResult& y) {
        return x.value == y.value && x.flags == y.flags;
      };
      ASSERT_TRUE(same(arithmetic->add(a, b), sum)) << name << "add " << operands;
      ASSERT_TRUE(same(arithmetic->subtract(a, b), difference)) << name << "subtract " << operands;
      ASSERT_TRUE(same(arithmetic->multiply(a, b), product)) << name << "multiply " << operands;
      ASSERT_TRUE(same(arithmetic->divide(a, b), quotient)) << name << "divide " << operands;
      ASSERT_EQ(arithmetic->floor(a), floor) << name << "floor " << operands;
      ASSERT_EQ(arithmetic->greater(a, b), greater) << name << "greater " << operands;
      const SingleResult stored = arithmetic->to_single(a);
      // Compared as bits, so a wrong sign of zero or a different NaN is caught.
      ASSERT_EQ(std::bit_cast<std::uint32_t>(stored.value),
                std::bit_cast<std::uint32_t>(single.value))
          << name << "to_single " << operands;
      ASSERT_EQ(stored.flags, single.flags) << name << "to_single " << operands;
    }
  }
}

}  // namespace
}  // namespace counttab::extended
