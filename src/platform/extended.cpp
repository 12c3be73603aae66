#include "platform/extended.hpp"

#include <bit>

namespace counttab::platform {
namespace {

// Widens an IEEE binary format with `fraction_bits` stored fraction bits and the
// given exponent bias. Subnormals are normalised: the extended range holds them all.
Extended widen(bool negative, std::uint32_t exponent_field, std::uint64_t fraction,
               int fraction_bits, int bias, std::uint32_t max_exponent_field) {
  const std::uint16_t sign = negative ? 0x8000U : 0U;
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

}  // namespace

Extended load_single(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  return widen((bits >> 31) != 0, (bits >> 23) & 0xFFU, bits & 0x7FFFFFU, 23, 127, 0xFF);
}

Extended load_double(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  return widen((bits >> 63) != 0, static_cast<std::uint32_t>((bits >> 52) & 0x7FFU),
               bits & 0xFFFFFFFFFFFFFULL, 52, 1023, 0x7FF);
}

Extended load_uint64(std::uint64_t value) {
  if (value == 0) return {};
  const int shift = std::countl_zero(value);
  return {value << shift, static_cast<std::uint16_t>(Extended::kBias + 63 - shift)};
}

Extended load_int16(std::int16_t value) {
  const bool negative = value < 0;
  const auto magnitude = static_cast<std::uint64_t>(negative ? -static_cast<int>(value) : value);
  Extended result = load_uint64(magnitude);
  if (negative) result.sign_exponent |= 0x8000U;
  return result;
}

}  // namespace counttab::platform
