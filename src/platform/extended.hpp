#pragma once

#include <cstdint>

namespace counttab::platform {

// The 80-bit double-extended value, carried as its bits so that the hardware
// arithmetic and the software one exchange exactly the same thing.
struct Extended {
  std::uint64_t significand = 0;    // explicit integer bit in bit 63
  std::uint16_t sign_exponent = 0;  // sign in bit 15, exponent biased by 16383

  static constexpr int kBias = 16383;
  static constexpr std::uint16_t kMaxExponent = 0x7FFF;

  constexpr bool negative() const { return (sign_exponent & 0x8000U) != 0; }
  constexpr int biased_exponent() const { return sign_exponent & 0x7FFF; }
  constexpr bool is_zero() const { return biased_exponent() == 0 && significand == 0; }
  constexpr bool is_finite() const { return biased_exponent() != kMaxExponent; }
  constexpr bool is_nan() const {
    return biased_exponent() == kMaxExponent && (significand << 1) != 0;
  }
  constexpr bool is_infinity() const {
    return biased_exponent() == kMaxExponent && (significand << 1) == 0;
  }

  friend constexpr bool operator==(const Extended&, const Extended&) = default;
};

// Loads are exact: every single, 16-bit integer and double has an extended value.
Extended load_single(float value);
Extended load_int16(std::int16_t value);
Extended load_double(double value);
Extended load_uint64(std::uint64_t value);

}  // namespace counttab::platform
