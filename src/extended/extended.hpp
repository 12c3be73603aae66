#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

#include "extended/wide_integer.hpp"
#include "platform/cxx20_stand_ins.hpp"

namespace counttab::extended {

// The 80-bit double-extended value, carried as its bits so that the hardware
// arithmetic and the software one exchange exactly the same thing.
struct Extended {
  std::uint64_t significand = 0;    // explicit integer bit in bit 63
  std::uint16_t sign_exponent = 0;  // sign in bit 15, exponent biased by 16383

  static constexpr int kBias = 16383;
  static constexpr std::uint16_t kMaxExponent = 0x7FFF;
  static constexpr std::uint16_t kSignBit = 0x8000;
  static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

  constexpr bool negative() const { return (sign_exponent & kSignBit) != 0; }
  constexpr int biased_exponent() const { return sign_exponent & kMaxExponent; }
  constexpr bool is_zero() const { return biased_exponent() == 0 && significand == 0; }
  constexpr bool is_finite() const { return biased_exponent() != kMaxExponent; }
  constexpr bool is_nan() const {
    return biased_exponent() == kMaxExponent && (significand << 1) != 0;
  }
  constexpr bool is_infinity() const {
    return biased_exponent() == kMaxExponent && (significand << 1) == 0;
  }

  // Pseudo-NaNs, pseudo-infinities and unnormals: a non-zero exponent without
  // the integer bit. The x87 refuses them as operands.
  constexpr bool is_unsupported() const {
    return biased_exponent() != 0 && (significand & kIntegerBit) == 0;
  }
  constexpr bool is_signaling() const { return is_nan() && (significand & kQuietBit) == 0; }

  constexpr Extended magnitude() const {
    return {significand, static_cast<std::uint16_t>(sign_exponent & kMaxExponent)};
  }
  constexpr Extended negated() const {
    return {significand, static_cast<std::uint16_t>(sign_exponent ^ kSignBit)};
  }
  // The same magnitude with the given sign.
  constexpr Extended with_sign(bool negative) const {
    return {significand,
            static_cast<std::uint16_t>(magnitude().sign_exponent | (negative ? kSignBit : 0U))};
  }

  // All 80 bits as one integer, sign and exponent on top: for non-negative
  // values of the same kind (normals, say) the order of the values, and the
  // cheapest to compare.
  constexpr Wide bits() const { return wide(sign_exponent, significand); }

  // Orders magnitudes other than NaNs as one 128-bit integer: denormals and
  // pseudo-denormals share the exponent of the smallest normals, so exponent
  // then significand is the order.
  constexpr Wide magnitude_key() const {
    // e | (e == 0) is max(e, 1) without a compare-and-select in the way.
    const auto exponent = static_cast<std::uint64_t>(biased_exponent());
    return wide(exponent | static_cast<std::uint64_t>(exponent == 0), significand);
  }

  friend constexpr bool operator==(const Extended&, const Extended&) = default;
};

// Widens an IEEE binary format with `fraction_bits` stored fraction bits and the
// given exponent bias. Subnormals are normalised: the extended range holds them all.
constexpr Extended widen(bool negative, std::uint32_t exponent_field, std::uint64_t fraction,
                         int fraction_bits, int bias, std::uint32_t max_exponent_field) {
  const std::uint16_t sign = negative ? Extended::kSignBit : 0U;
  if (exponent_field == max_exponent_field) {
    // Infinity or NaN: the fraction (and so a NaN's payload) moves to the top.
    return {(std::uint64_t{1} << 63) | (fraction << (63 - fraction_bits)),
            static_cast<std::uint16_t>(sign | Extended::kMaxExponent)};
  }
  if (exponent_field == 0) {
    if (fraction == 0) return {0, sign};
    const int shift = std::countl_zero(fraction);
    const int exponent = 1 - bias - fraction_bits + (63 - shift);
    return {fraction << shift, static_cast<std::uint16_t>(sign | (exponent + Extended::kBias))};
  }
  const int exponent = static_cast<int>(exponent_field) - bias;
  return {(std::uint64_t{1} << 63) | (fraction << (63 - fraction_bits)),
          static_cast<std::uint16_t>(sign | (exponent + Extended::kBias))};
}

// Loads are exact: every single, 16-bit integer and double has an extended value.
// Inline, as a single is loaded for every number written and a whole number
// for every number scanned, and a double loads at compile time into constants.
inline Extended load_single(float value) {
  const auto bits = cxx20::bit_cast<std::uint32_t>(value);
  return widen((bits >> 31) != 0, (bits >> 23) & 0xFFU, bits & 0x7FFFFFU, 23, 127, 0xFF);
}
constexpr Extended load_double(double value) {
  const auto bits = cxx20::bit_cast<std::uint64_t>(value);
  return widen((bits >> 63) != 0, static_cast<std::uint32_t>((bits >> 52) & 0x7FFU),
               bits & 0xFFFFFFFFFFFFFULL, 52, 1023, 0x7FF);
}
constexpr Extended load_uint64(std::uint64_t value) {
  if (value == 0) return {};
  const int shift = std::countl_zero(value);
  return {value << shift, static_cast<std::uint16_t>(Extended::kBias + 63 - shift)};
}
constexpr Extended load_int16(std::int16_t value) {
  const bool negative = value < 0;
  const auto magnitude = static_cast<std::uint64_t>(negative ? -static_cast<int>(value) : value);
  return load_uint64(magnitude).with_sign(negative);
}

}  // namespace counttab::extended
