#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace counttab::numeric {

// 10^n at index n, for every n that fits 64 bits.
inline constexpr std::uint64_t kDecimalPowers[] = {1U,
                                                   10U,
                                                   100U,
                                                   1000U,
                                                   10000U,
                                                   100000U,
                                                   1000000U,
                                                   10000000U,
                                                   100000000U,
                                                   1000000000U,
                                                   10000000000U,
                                                   100000000000U,
                                                   1000000000000U,
                                                   10000000000000U,
                                                   100000000000000U,
                                                   1000000000000000U,
                                                   10000000000000000U,
                                                   100000000000000000U,
                                                   1000000000000000000U,
                                                   10000000000000000000U};

// The number of decimal digits of value >= 1: bit_width × log10(2)
// underestimates it by at most one.
inline int decimal_digit_count(std::uint64_t value) {
  const int estimate = static_cast<int>((std::bit_width(value) * 1233) >> 12);
  return estimate + (value >= kDecimalPowers[estimate] ? 1 : 0);
}

// The eight ASCII digits of value < 10^8, the first in the lowest byte: each
// step splits every lane into its upper and lower half at once.
inline std::uint64_t eight_digits(std::uint32_t value) {
  const std::uint64_t fours = (value / 10000) | (std::uint64_t{value % 10000} << 32);
  const std::uint64_t hundreds = ((fours * 10486) >> 20) & 0x0000007F0000007FU;  // lane / 100
  const std::uint64_t twos = hundreds | ((fours - hundreds * 100) << 16);
  const std::uint64_t tens = ((twos * 103) >> 10) & 0x000F000F000F000FU;  // lane / 10
  const std::uint64_t ones = tens | ((twos - tens * 10) << 8);
  return ones + 0x3030303030303030U;
}

// The 16 ASCII digits of 10^15 <= value < 10^16 in two words, the first digit
// in the lowest byte of `first`.
struct SixteenDigits {
  std::uint64_t first;
  std::uint64_t last;
};

inline SixteenDigits sixteen_digits(std::uint64_t value) {
  return {eight_digits(static_cast<std::uint32_t>(value / 100000000)),
          eight_digits(static_cast<std::uint32_t>(value % 100000000))};
}

// How many zeros end the digits: the zero digit values fill the words' top bytes.
inline int trailing_zero_digits(SixteenDigits digits) {
  constexpr std::uint64_t kAsciiZeros = 0x3030303030303030U;
  const std::uint64_t last = digits.last - kAsciiZeros;
  if (last != 0) return std::countl_zero(last) / 8;
  return 8 + std::countl_zero(digits.first - kAsciiZeros) / 8;  // the first digit is never 0
}

// Stores the first `count` (0 to 8) bytes of `word`, the lowest byte first.
inline void store_bytes(char* out, std::uint64_t word, int count) {
  if (count == 8) {
    std::memcpy(out, &word, 8);
    return;
  }
  if ((count & 4) != 0) {
    const auto four = static_cast<std::uint32_t>(word);
    std::memcpy(out, &four, 4);
    out += 4;
    word >>= 32;
  }
  if ((count & 2) != 0) {
    const auto two = static_cast<std::uint16_t>(word);
    std::memcpy(out, &two, 2);
    out += 2;
    word >>= 16;
  }
  if ((count & 1) != 0) *out = static_cast<char>(word);
}

// Writes the last `count` (1 to 16) decimal digits of value < 10^16, leading
// zeros included, and returns the end. Whole words are stored where they fit
// and nothing is written past the end.
inline char* write_digits(std::uint64_t value, int count, char* out) {
  static_assert(std::endian::native == std::endian::little);
  const std::uint64_t low = eight_digits(static_cast<std::uint32_t>(value % 100000000));
  if (count > 8) {
    const int high_count = count - 8;
    const std::uint64_t high = eight_digits(static_cast<std::uint32_t>(value / 100000000));
    store_bytes(out, high >> (8 * (8 - high_count)), high_count);
    std::memcpy(out + high_count, &low, sizeof low);
  } else {
    store_bytes(out, low >> (8 * (8 - count)), count);
  }
  return out + count;
}

}  // namespace counttab::numeric
