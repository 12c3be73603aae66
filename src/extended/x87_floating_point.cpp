#include "extended/x87_floating_point.hpp"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the x87 arithmetic needs long double to be the 80-bit extended format");

namespace counttab::extended {
namespace {

// Both hold the significand and then the sign and exponent in their first ten
// bytes, so an operand converts with one copy.
static_assert(sizeof(Extended) == sizeof(long double));

long double to_native(Extended x) {
  return std::bit_cast<long double>(x);
}

// Only the first ten bytes of a long double are its value. They are read as the
// 80-bit store wrote them, eight bytes and two: the empty asm keeps the value in
// memory, where GCC would otherwise fetch the last two through an eight-byte
// load, which cannot be forwarded from that store and waits for the cache.
Extended from_native(long double value) {
  asm("" : "+m"(value));
  Extended x;
  std::memcpy(&x.significand, &value, sizeof x.significand);
  std::memcpy(&x.sign_exponent,
              reinterpret_cast<const unsigned char*>(&value) + sizeof x.significand,
              sizeof x.sign_exponent);
  return x;
}

// The x87 refuses these as operands: an invalid operation.
bool bad_operand(Extended x) {
  return x.is_unsupported() || x.is_signaling();
}

bool overflowed(Extended a, Extended b, Extended result) {
  return result.is_infinity() && a.is_finite() && b.is_finite() && !bad_operand(a) &&
         !bad_operand(b);
}

// Neither zero, denormal, infinite, NaN nor unsupported.
bool normal_finite(Extended x) {
  return static_cast<unsigned>(x.biased_exponent() - 1) < Extended::kMaxExponent - 1U &&
         (x.significand >> 63) != 0;
}

// `invalid_among_specials(a, b)` says whether the operation is invalid for its
// zeros and infinities; it is asked only when an operand is not normal finite.
template <typename InvalidAmongSpecials>
ExtendedResult finish(Extended a, Extended b, long double value,
                      InvalidAmongSpecials invalid_among_specials) {
  ExtendedResult result{from_native(value), {}};
  // The common case, decided at once: two normal finite operands make no
  // invalid operation, and an infinite result is an overflow.
  if (normal_finite(a) && normal_finite(b)) {
    result.flags.overflow = result.value.is_infinity();
    return result;
  }
  result.flags.invalid = invalid_among_specials(a, b) || bad_operand(a) || bad_operand(b);
  result.flags.overflow = !result.flags.invalid && overflowed(a, b, result.value);
  return result;
}

bool opposite_infinities(Extended a, Extended b) {
  return a.is_infinity() && b.is_infinity() && a.negative() != b.negative();
}

bool same_infinities(Extended a, Extended b) {
  return a.is_infinity() && b.is_infinity() && a.negative() == b.negative();
}

bool zero_times_infinity(Extended a, Extended b) {
  return (a.is_zero() && b.is_infinity()) || (a.is_infinity() && b.is_zero());
}

bool zero_by_zero_or_infinity_by_infinity(Extended a, Extended b) {
  return (a.is_zero() && b.is_zero()) || (a.is_infinity() && b.is_infinity());
}

}  // namespace

ExtendedResult X87FloatingPoint::add(Extended a, Extended b) {
  return finish(a, b, to_native(a) + to_native(b), opposite_infinities);
}

ExtendedResult X87FloatingPoint::subtract(Extended a, Extended b) {
  return finish(a, b, to_native(a) - to_native(b), same_infinities);
}

ExtendedResult X87FloatingPoint::multiply(Extended a, Extended b) {
  return finish(a, b, to_native(a) * to_native(b), zero_times_infinity);
}

ExtendedResult X87FloatingPoint::divide(Extended a, Extended b) {
  ExtendedResult result =
      finish(a, b, to_native(a) / to_native(b), zero_by_zero_or_infinity_by_infinity);
  if (!result.flags.invalid && b.is_zero() && a.is_finite() && !a.is_zero()) {
    result.flags.divide_by_zero = true;
    result.flags.overflow = false;
  }
  return result;
}

Extended X87FloatingPoint::floor(Extended a) {
  return from_native(std::floor(to_native(a)));
}

bool X87FloatingPoint::greater(Extended a, Extended b) {
  return to_native(a) > to_native(b);
}

SingleResult X87FloatingPoint::to_single(Extended a) {
  SingleResult result{static_cast<float>(to_native(a)), {}};
  result.flags.invalid = bad_operand(a);
  result.flags.overflow = !result.flags.invalid && a.is_finite() && std::isinf(result.value);
  return result;
}

}  // namespace counttab::extended
