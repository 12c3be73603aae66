#include "extended/software_floating_point.hpp"

#include <algorithm>
#include <bit>

#include "extended/normal_arithmetic.hpp"
#include "extended/software_rounding.hpp"
#include "extended/wide_integer.hpp"
#include "platform/cxx20_stand_ins.hpp"

namespace counttab::extended {
namespace {

constexpr std::uint64_t kIntegerBit = Extended::kIntegerBit;
constexpr std::uint64_t kQuietBit = Extended::kQuietBit;

// Exponent of the last significand bit of the denormals and of the smallest normals.
constexpr int kMinExponent = 1 - Extended::kBias - 63;

// The x87's answer to an invalid operation: the negative quiet NaN "real indefinite".
constexpr Extended kIndefinite = packed(true, kIntegerBit | kQuietBit, Extended::kMaxExponent);

constexpr Extended infinity(bool negative) {
  return packed(negative, kIntegerBit, Extended::kMaxExponent);
}

constexpr Extended zero(bool negative) {
  return packed(negative, 0, 0);
}

ExtendedResult invalid(Extended value) {
  return {value, {.invalid = true}};
}

// An unsupported or NaN operand met alone: an unsupported encoding gives the
// real indefinite, a NaN is passed on quieted.
ExtendedResult from_one_bad_operand(Extended x) {
  if (x.is_unsupported()) return invalid(kIndefinite);
  return {{x.significand | kQuietBit, x.sign_exponent}, {.invalid = x.is_signaling()}};
}

// The result of an operation with an unsupported or NaN operand (the other
// one may be anything), as the x87 gives it: an unsupported encoding gives the
// real indefinite; a quiet NaN goes before a signaling one, of two alike the
// one with the larger significand, the positive one when they are equal.
ExtendedResult from_bad_operands(Extended a, Extended b) {
  if (a.is_unsupported() || b.is_unsupported()) return invalid(kIndefinite);
  if (!b.is_nan()) return from_one_bad_operand(a);
  if (!a.is_nan()) return from_one_bad_operand(b);
  const bool a_signaling = a.is_signaling();
  const bool b_signaling = b.is_signaling();
  Extended chosen = a;
  if (a_signaling != b_signaling) {
    chosen = a_signaling ? b : a;
  } else if (b.significand > a.significand || (b.significand == a.significand && !b.negative())) {
    chosen = b;
  }
  return {{chosen.significand | kQuietBit, chosen.sign_exponent},
          {.invalid = a_signaling || b_signaling}};
}

bool nan_or_unsupported(Extended x) {
  return x.is_nan() || x.is_unsupported();
}

// A finite operand as significand * 2^exponent; denormals and pseudo-denormals
// share the exponent of the smallest normals.
Scaled scaled(Extended x) {
  const int biased = x.biased_exponent() == 0 ? 1 : x.biased_exponent();
  return {x.significand, biased - Extended::kBias - 63};
}

// Rounds a non-zero exact result into the extended format; beyond its range
// the result is infinity with the overflow flag.
ExtendedResult rounded(bool negative, Scaled exact) {
  const Scaled r = round_to_nearest_even(exact, 64, kMinExponent);
  const auto significand = static_cast<std::uint64_t>(r.significand);
  const int biased = (significand & kIntegerBit) != 0 ? r.exponent - kMinExponent + 1 : 0;
  if (biased >= Extended::kMaxExponent) return {infinity(negative), {.overflow = true}};
  return {packed(negative, significand, biased), {}};
}

// The sum of two finite numbers. Both are aligned in a 128-bit frame with 63
// bits below the larger one's last bit; bits shifted out beyond that only
// matter as a sticky bit, which rounds the same way as the bits themselves.
// Operands are taken in order of magnitude and the smaller one's sign folded
// in by negation, without branches that random signs would mispredict.
ExtendedResult add_finite(Extended a, Extended b) {
  const bool swapped = a.magnitude_key() < b.magnitude_key();
  const Extended larger = swapped ? b : a;
  const Extended smaller = swapped ? a : b;
  const Scaled x = scaled(larger);
  const Scaled y = scaled(smaller);
  const int distance = x.exponent - y.exponent;
  const Wide big = x.significand << 63;
  Wide small = y.significand << 63;
  if (distance >= 128) {
    small = small != 0;
  } else if (distance > 0) {
    const bool sticky = (small & ((Wide{1} << distance) - 1)) != 0;
    small = (small >> distance) | sticky;
  }
  const Wide negate = Wide{0} - Wide{larger.negative() != smaller.negative()};
  const Wide sum = big + ((small ^ negate) - negate);
  // An exact zero is positive when rounding to nearest, unless both were minus zero.
  if (sum == 0) return {zero(a.negative() && b.negative()), {}};
  return rounded(larger.negative(), {sum, x.exponent - 63});
}

// a + b, where b may be the negated operand of a subtraction; a NaN is
// passed on as it was given.
ExtendedResult add_signed(Extended a, Extended b, Extended b_as_given) {
  // A cancellation loses at most 64 bits and a carry adds at most two exponents.
  if (sum_stays_normal(a, b)) return {add_normal(a, b), {}};
  if (nan_or_unsupported(a) || nan_or_unsupported(b)) return from_bad_operands(a, b_as_given);
  if (a.is_infinity() || b.is_infinity()) {
    if (a.is_infinity() && b.is_infinity() && a.negative() != b.negative()) {
      return invalid(kIndefinite);
    }
    return {a.is_infinity() ? a : b, {}};
  }
  return add_finite(a, b);
}

// Brings a non-zero finite significand's top bit to bit 63.
Scaled normalized(Scaled x) {
  const int shift = std::countl_zero(static_cast<std::uint64_t>(x.significand));
  return {x.significand << shift, x.exponent - shift};
}

// The quotient of the two significands, both brought to 64 significant bits,
// is taken to 64 bits, and the remainder becomes two more bits that tell
// whether the rest is none, below or above half of the last bit.
// Exactly half cannot occur: a quotient of two 64-bit significands is never
// a midpoint between 64-bit values.
ExtendedResult divide_finite(bool negative, Extended a, Extended b) {
  const Scaled x = normalized(scaled(a));
  const Scaled y = normalized(scaled(b));
  const auto divisor = static_cast<std::uint64_t>(y.significand);
  const SignificandQuotient q =
      significand_quotient(static_cast<std::uint64_t>(x.significand), divisor);
  const std::uint64_t remainder = q.division.remainder;
  unsigned rest = 0;
  if (remainder != 0) rest = remainder < divisor - remainder ? 1 : 3;
  return rounded(negative,
                 {(Wide{q.division.quotient} << 2) | rest, x.exponent - y.exponent - q.shift - 2});
}

}  // namespace

ExtendedResult SoftwareFloatingPoint::add(Extended a, Extended b) {
  return add_signed(a, b, b);
}

ExtendedResult SoftwareFloatingPoint::subtract(Extended a, Extended b) {
  return add_signed(a, b.negated(), b);
}

ExtendedResult SoftwareFloatingPoint::multiply(Extended a, Extended b) {
  if (product_stays_normal(a, b)) return {multiply_normal(a, b), {}};
  if (nan_or_unsupported(a) || nan_or_unsupported(b)) return from_bad_operands(a, b);
  const bool negative = a.negative() != b.negative();
  if (a.is_infinity() || b.is_infinity()) {
    if (a.is_zero() || b.is_zero()) return invalid(kIndefinite);
    return {infinity(negative), {}};
  }
  if (a.is_zero() || b.is_zero()) return {zero(negative), {}};
  const Scaled x = scaled(a);
  const Scaled y = scaled(b);
  return rounded(negative, {x.significand * y.significand, x.exponent + y.exponent});
}

ExtendedResult SoftwareFloatingPoint::divide(Extended a, Extended b) {
  if (product_stays_normal(a, b)) return {divide_normal(a, b), {}};
  if (nan_or_unsupported(a) || nan_or_unsupported(b)) return from_bad_operands(a, b);
  const bool negative = a.negative() != b.negative();
  if (a.is_infinity()) {
    if (b.is_infinity()) return invalid(kIndefinite);
    return {infinity(negative), {}};
  }
  if (b.is_infinity()) return {zero(negative), {}};
  if (b.is_zero()) {
    if (a.is_zero()) return invalid(kIndefinite);
    return {infinity(negative), {.divide_by_zero = true}};
  }
  if (a.is_zero()) return {zero(negative), {}};
  return divide_finite(negative, a, b);
}

Extended SoftwareFloatingPoint::floor(Extended a) {
  if (is_normal(a)) return floor_normal(a);
  if (nan_or_unsupported(a)) return from_one_bad_operand(a).value;
  if (!a.is_finite() || a.is_zero()) return a;
  const Scaled x = scaled(a);
  if (x.exponent >= 0) return a;  // already an integer
  std::uint64_t whole = 0;
  bool fraction = true;
  if (x.exponent > -64) {
    const auto significand = static_cast<std::uint64_t>(x.significand);
    whole = significand >> -x.exponent;
    fraction = (significand & ((std::uint64_t{1} << -x.exponent) - 1)) != 0;
  }
  if (a.negative() && fraction) ++whole;
  if (whole == 0) return zero(false);
  return load_uint64(whole).with_sign(a.negative());
}

bool SoftwareFloatingPoint::greater(Extended a, Extended b) {
  if (is_normal(a) && is_normal(b)) return greater_normal(a, b);
  if (nan_or_unsupported(a) || nan_or_unsupported(b)) return false;
  if (a.is_zero() && b.is_zero()) return false;
  if (a.negative() != b.negative()) return !a.negative();
  return a.negative() ? b.magnitude_key() > a.magnitude_key()
                      : a.magnitude_key() > b.magnitude_key();
}

SingleResult SoftwareFloatingPoint::to_single(Extended a) {
  const std::uint32_t sign = a.negative() ? 0x80000000U : 0U;
  auto single = [](std::uint32_t bits, FloatingPointFlags flags = {}) {
    return SingleResult{cxx20::bit_cast<float>(bits), flags};
  };
  if (a.is_unsupported()) return single(0xFFC00000U, {.invalid = true});
  if (a.is_nan()) {
    // The payload's top bits are kept, quieted.
    const auto payload = static_cast<std::uint32_t>(a.significand >> 40) & 0x7FFFFFU;
    return single(sign | 0x7FC00000U | payload, {.invalid = a.is_signaling()});
  }
  if (a.is_infinity()) return single(sign | 0x7F800000U);
  if (a.is_zero()) return single(sign);
  if (single_stays_normal(a)) return single(cxx20::bit_cast<std::uint32_t>(normal_single(a)));

  // The last bit of a single lies at 2^-149 at the least.
  const Scaled r = round_to_nearest_even(scaled(a), 24, -149);
  const auto significand = static_cast<std::uint32_t>(r.significand);
  if ((significand >> 23) == 0) return single(sign | significand);  // subnormal or zero
  const int biased = r.exponent + 23 + 127;
  if (biased >= 0xFF) return single(sign | 0x7F800000U, {.overflow = true});
  return single(sign | (static_cast<std::uint32_t>(biased) << 23) | (significand & 0x7FFFFFU));
}

}  // namespace counttab::extended
