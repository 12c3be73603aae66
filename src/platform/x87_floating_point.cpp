/*
 * Does extended-precision arithmetic by copying each Extended bit for bit into the compiler's
 * 80-bit long double, computing natively and copying the result back. finish then derives the x87
 * exception flags from the operands and the result: invalid for the special case each operation
 * passes in, or for an unsupported encoding or a signaling NaN among the operands. Overflow is set
 * only when two usable finite operands give an infinity. divide reports divide-by-zero in place of
 * overflow.
 */
#include "platform/x87_floating_point.hpp"

#include <cmath>
#include <cstring>
#include <limits>

// The byte copies below assume this layout; with a 64-bit long double they would mix up the parts.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the x87 arithmetic needs long double to be the 80-bit extended format");

namespace counttab::platform {
namespace {

long double to_native(Extended x) {
  long double value = 0.0L;
  // The significand fills the low eight bytes and the sign and exponent follow, as the x87 keeps
  // them in memory.
  std::memcpy(&value, &x.significand, sizeof x.significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + sizeof x.significand, &x.sign_exponent,
              sizeof x.sign_exponent);
  return value;
}

Extended from_native(long double value) {
  Extended x;
  std::memcpy(&x.significand, &value, sizeof x.significand);
  std::memcpy(&x.sign_exponent, reinterpret_cast<const unsigned char*>(&value) + sizeof x.significand,
              sizeof x.sign_exponent);
  return x;
}

// Encodings the x87 refuses as operands (an invalid operation): pseudo-NaNs,
// pseudo-infinities and unnormals, i.e. a non-zero exponent without the integer bit.
bool unsupported(Extended x) {
  // For example, a biased exponent of 1 with bit 63 clear is an unnormal.
  return x.biased_exponent() != 0 && (x.significand >> 63) == 0;
}

bool signaling_nan(Extended x) {
  // Bit 62 is the quiet bit; a NaN with it clear is signaling.
  return x.is_nan() && ((x.significand >> 62) & 1U) == 0;
}

bool bad_operand(Extended x) { return unsupported(x) || signaling_nan(x); }

bool overflowed(Extended a, Extended b, Extended result) {
  return result.is_infinity() && a.is_finite() && b.is_finite() && !bad_operand(a) &&
         !bad_operand(b);
}

ExtendedResult finish(Extended a, Extended b, long double value, bool invalid) {
  ExtendedResult result{from_native(value), {}};
  result.flags.invalid = invalid || bad_operand(a) || bad_operand(b);
  // Invalid takes precedence, so an infinity from a bad operand is never also an overflow.
  result.flags.overflow = !result.flags.invalid && overflowed(a, b, result.value);
  return result;
}

bool opposite_infinities(Extended a, Extended b) {
  return a.is_infinity() && b.is_infinity() && a.negative() != b.negative();
}

}  // namespace

ExtendedResult X87FloatingPoint::add(Extended a, Extended b) {
  return finish(a, b, to_native(a) + to_native(b), opposite_infinities(a, b));
}

ExtendedResult X87FloatingPoint::subtract(Extended a, Extended b) {
  Extended negated_b = b;
  // Flipping the sign bit makes a - b test like a + (-b): +inf - +inf gives +inf and -inf,
  // opposite infinities, so the result is invalid.
  negated_b.sign_exponent ^= 0x8000U;
  return finish(a, b, to_native(a) - to_native(b), opposite_infinities(a, negated_b));
}

ExtendedResult X87FloatingPoint::multiply(Extended a, Extended b) {
  const bool zero_times_infinity =
      (a.is_zero() && b.is_infinity()) || (a.is_infinity() && b.is_zero());
  return finish(a, b, to_native(a) * to_native(b), zero_times_infinity);
}

ExtendedResult X87FloatingPoint::divide(Extended a, Extended b) {
  const bool invalid = (a.is_zero() && b.is_zero()) || (a.is_infinity() && b.is_infinity());
  ExtendedResult result = finish(a, b, to_native(a) / to_native(b), invalid);
  // A nonzero finite number over zero, such as 1/0, gives an infinity that finish took for an
  // overflow; it is reported as divide-by-zero instead.
  if (!result.flags.invalid && b.is_zero() && a.is_finite() && !a.is_zero()) {
    result.flags.divide_by_zero = true;
    result.flags.overflow = false;
  }
  return result;
}

// floor and greater report no flags.
Extended X87FloatingPoint::floor(Extended a) { return from_native(std::floor(to_native(a))); }

bool X87FloatingPoint::greater(Extended a, Extended b) { return to_native(a) > to_native(b); }

SingleResult X87FloatingPoint::to_single(Extended a) {
  SingleResult result{static_cast<float>(to_native(a)), {}};
  result.flags.invalid = bad_operand(a);
  // A finite value too large for a float, such as 1e39, becomes infinity and counts as overflow.
  result.flags.overflow =
      !result.flags.invalid && a.is_finite() && std::isinf(result.value);
  return result;
}

}  // namespace counttab::platform
