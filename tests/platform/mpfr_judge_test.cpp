// MPFR at 64-bit precision, with its exponent range set to the extended
// format's, judges the software arithmetic and the x87 independently.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <memory>
#include <vector>

#include "differential.hpp"
#include "extended_samples.hpp"
#include "platform/software_floating_point.hpp"
#include "platform/x87_floating_point.hpp"

namespace counttab::platform {
namespace {

// The explicit leading bit of the 64-bit extended significand: set in normal values and
// infinities, clear in denormals and zero.
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

// In MPFR's terms a value is m * 2^e with 1/2 <= m < 1: the smallest denormal
// 2^-16445 has e = -16444 and the largest finite value e = 16384.
constexpr mpfr_exp_t kExtendedMinExponent = -16444;
constexpr mpfr_exp_t kExtendedMaxExponent = 16384;
constexpr mpfr_exp_t kSingleMinExponent = -148;  // 2^-149
// Likewise for float: the smallest denormal 2^-149 is 1/2 * 2^-148, and the largest finite value
// lies just under 2^128.
constexpr mpfr_exp_t kSingleMaxExponent = 128;

// Owns one mpfr_t at a fixed precision for its scope and clears it on exit; copying is deleted
// because a copy would clear the same limbs twice.
class Number {
 public:
  explicit Number(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
  ~Number() { mpfr_clear(value_); }
  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

// The exponent range is MPFR state outside any one number, so each judge sets the range it rounds
// into before making its numbers; a range MPFR refuses fails the test.
void set_range(mpfr_exp_t min_exponent, mpfr_exp_t max_exponent) {
  ASSERT_TRUE(mpfr_set_emin(min_exponent) == 0 && mpfr_set_emax(max_exponent) == 0);
}

// Sets an extended value's exact value (rounding to `target`'s precision and
// range, for the single store) and returns the ternary value.
int set_extended(mpfr_ptr target, Extended x) {
  const int sign = x.negative() ? -1 : 1;
  if (x.is_infinity()) {
    mpfr_set_inf(target, sign);
    return 0;
  }
  if (x.is_zero()) {
    mpfr_set_zero(target, sign);
    return 0;
  }
  // A denormal has the scale of biased exponent 1 but no integer bit, so significand 1 at biased 0
  // gives 2^(1 - kBias - 63).
  const int biased = x.biased_exponent() == 0 ? 1 : x.biased_exponent();
  // At 64-bit precision this is exact; at 24 bits it is the single store's one rounding, and its
  // ternary is kept for mpfr_subnormalize.
  const int ternary =
      mpfr_set_ui_2exp(target, x.significand, biased - Extended::kBias - 63, MPFR_RNDN);
  if (!x.negative()) return ternary;
  // The magnitude was rounded, so negating it flips the direction of the error and with it the
  // ternary's sign.
  mpfr_neg(target, target, MPFR_RNDN);
  return -ternary;
}

// Reads the value back as an integer significand and a power of two; at 64-bit precision the
// integer has exactly 64 bits, so 1.0 comes back as 2^63 * 2^-63 and gets biased exponent kBias.
Extended to_extended(mpfr_ptr r) {
  const std::uint16_t sign = mpfr_signbit(r) ? 0x8000 : 0;
  if (mpfr_nan_p(r)) return {kIntegerBit | (kIntegerBit >> 1), 0xFFFF};  // x87 real indefinite
  if (mpfr_inf_p(r)) return {kIntegerBit, static_cast<std::uint16_t>(sign | 0x7FFF)};
  if (mpfr_zero_p(r)) return {0, sign};
  mpz_t integer;
  mpz_init(integer);
  const mpfr_exp_t exponent = mpfr_get_z_2exp(integer, r);
  mpz_abs(integer, integer);
  std::uint64_t significand = mpz_get_ui(integer);
  mpz_clear(integer);
  long biased = exponent + 63 + Extended::kBias;
  // For example, biased -2 shifts right by 3 and lands on biased 0, whose scale is that of biased
  // 1.
  if (biased <= 0) {  // denormal: the significand has trailing zeros to give up
    significand >>= 1 - biased;
    biased = 0;
  }
  return {significand, static_cast<std::uint16_t>(sign | biased)};
}

// Only these three flags are compared; underflow and inexact are not judged.
FloatingPointFlags flags() {
  return {.invalid = mpfr_nanflag_p() != 0,
          .divide_by_zero = mpfr_divby0_p() != 0,
          .overflow = mpfr_overflow_p() != 0};
}

using MpfrOperation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

ExtendedResult judge(MpfrOperation operation, Extended a, Extended b) {
  set_range(kExtendedMinExponent, kExtendedMaxExponent);
  Number x(64), y(64), r(64);
  set_extended(x.get(), a);
  set_extended(y.get(), b);
  // The flags are sticky, so they are cleared after the operands are set and only the operation's
  // own exceptions are read.
  mpfr_clear_flags();
  const int ternary = operation(r.get(), x.get(), y.get(), MPFR_RNDN);
  // An mpfr_t has no denormals of its own; given the operation's ternary, this rounds a tiny
  // result again onto the denormal grid without a double-rounding error.
  mpfr_subnormalize(r.get(), ternary, MPFR_RNDN);
  return {to_extended(r.get()), flags()};
}

// Floor of a value is always exact, so no ternary or flags are taken.
Extended judge_floor(Extended a) {
  set_range(kExtendedMinExponent, kExtendedMaxExponent);
  Number x(64), r(64);
  set_extended(x.get(), a);
  mpfr_floor(r.get(), x.get());
  return to_extended(r.get());
}

bool judge_greater(Extended a, Extended b) {
  set_range(kExtendedMinExponent, kExtendedMaxExponent);
  Number x(64), y(64);
  set_extended(x.get(), a);
  set_extended(y.get(), b);
  return mpfr_greater_p(x.get(), y.get()) != 0;
}

SingleResult judge_single(Extended a) {
  // With float's range and 24 bits, MPFR decides the store's rounding, its overflow and its
  // denormals before the float is taken out.
  set_range(kSingleMinExponent, kSingleMaxExponent);
  Number s(24);
  mpfr_clear_flags();
  const int ternary = set_extended(s.get(), a);
  mpfr_subnormalize(s.get(), ternary, MPFR_RNDN);
  // The value already fits a float's precision and range, so this conversion does not round again.
  return {mpfr_get_flt(s.get(), MPFR_RNDN), flags()};
}

// MPFR knows no NaN payloads and no unsupported encodings.
bool judged(Extended x) {
  // An infinity passes only with exactly the integer bit, and a finite value only with its integer
  // bit set or biased exponent 0; anything neither finite nor infinite is skipped.
  if (x.is_infinity()) return x.significand == kIntegerBit;
  return x.is_finite() && (x.biased_exponent() == 0 || (x.significand & kIntegerBit) != 0);
}

class MpfrJudgeTest : public ::testing::Test {
 protected:
  // The judges leave MPFR with the extended or the float range, so the range in force before the
  // test is saved here and restored after it.
  void SetUp() override {
    saved_min_ = mpfr_get_emin();
    saved_max_ = mpfr_get_emax();
  }
  void TearDown() override { set_range(saved_min_, saved_max_); }

  mpfr_exp_t saved_min_ = 0;
  mpfr_exp_t saved_max_ = 0;
};

TEST_F(MpfrJudgeTest, BothArithmeticsRoundAsMpfrDoes) {
  X87FloatingPoint hardware;
  SoftwareFloatingPoint software;
  FloatingPoint* const judged_arithmetics[] = {&hardware, &software};
  ExtendedSampler sampler(7);
  int cases = 0;
  // Only judged pairs count, so a skipped pair draws again without advancing, and the loop ends
  // after 20000 counted pairs.
  while (cases < 20000) {
    const Extended a = sampler.any();
    // Cases alternate, by the parity of the count so far, between b drawn near a and b drawn
    // anywhere.
    const Extended b = cases % 2 == 0 ? sampler.near(a) : sampler.any();
    if (!judged(a) || !judged(b)) continue;
    ++cases;
    // Each expected result is computed once per pair and checked against both arithmetics.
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
      // Bit patterns are compared, so +0 and -0 must match, and a NaN must match its encoding,
      // which == on floats would not require.
      ASSERT_EQ(std::bit_cast<std::uint32_t>(stored.value),
                std::bit_cast<std::uint32_t>(single.value))
          << name << "to_single " << operands;
      ASSERT_EQ(stored.flags, single.flags) << name << "to_single " << operands;
    }
  }
}

}  // namespace
}  // namespace counttab::platform
