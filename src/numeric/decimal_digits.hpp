#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "numeric/digit_paths.hpp"

#if COUNTTAB_HAS_SSE2_DIGITS
#include <emmintrin.h>
#endif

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

// The 16 ASCII digits of value < 10^16, leading zeros included, in two words,
// the first digit in the lowest byte of `first`; bit i of `zeros` is set where
// digit i (counted from the first, from 0) is a zero.
struct SixteenDigits {
  std::uint64_t first;
  std::uint64_t last;
  std::uint32_t zeros;
};

// In 64-bit integer arithmetic, eight digits to a word.
struct PortableDigits {
  // Bit i of the result is set where byte i of `ascii_digits` is "0".
  static std::uint32_t zero_digit_bits(std::uint64_t ascii_digits) {
    // A digit value of 1 to 9 plus 0x7F sets the byte's top bit, without a carry.
    const std::uint64_t non_zero = (ascii_digits - 0x3030303030303030U + 0x7F7F7F7F7F7F7F7FU);
    const std::uint64_t zero_tops = ~non_zero & 0x8080808080808080U;
    // The multiplication gathers bit 8i into bit 56 + i, each from one product term.
    return static_cast<std::uint32_t>(((zero_tops >> 7) * 0x0102040810204080U) >> 56);
  }

  static SixteenDigits sixteen_digits(std::uint64_t value) {
    const std::uint64_t first = eight_digits(static_cast<std::uint32_t>(value / 100000000));
    const std::uint64_t last = eight_digits(static_cast<std::uint32_t>(value % 100000000));
    return {first, last, zero_digit_bits(first) | zero_digit_bits(last) << 8};
  }
};

#if COUNTTAB_HAS_SSE2_DIGITS

// A vector constant the compiler cannot see through. Knowing it, the compiler
// turns a multiplication by it into shifts and adds: more instructions than
// the one multiplication, where the conversions are bound by how many
// instructions they take rather than by how long each one waits.
inline __m128i opaque(__m128i constant) {
  __asm__("" : "+x"(constant));
  return constant;
}

// In one SSE2 vector, all sixteen digits at once.
struct Sse2Digits {
  // The 16 digits of value < 10^16 as byte values 0 to 9, the first in the
  // lowest byte. Both halves of eight digits lie side by side in one vector,
  // split into groups of four, the groups into pairs and the pairs into
  // digits, every split one multiplication for all lanes at once.
  static __m128i sixteen_digit_values(std::uint64_t value) {
    constexpr std::uint64_t kHalf = 100000000;
    const std::uint64_t high = value / kHalf;
    const __m128i halves =
        _mm_unpacklo_epi64(_mm_cvtsi64_si128(static_cast<std::int64_t>(high)),
                           _mm_cvtsi64_si128(static_cast<std::int64_t>(value - high * kHalf)));
    // Each half into two lanes of four digits: x / 10^4 is (x × ⌈2^45 / 10^4⌉) >> 45.
    const __m128i above_4 = _mm_srli_epi64(_mm_mul_epu32(halves, _mm_set1_epi64x(0xD1B71759)), 45);
    const __m128i below_4 = _mm_sub_epi32(halves, _mm_mul_epu32(above_4, _mm_set1_epi64x(10000)));
    // The four groups, first to last, in the low four 16-bit lanes.
    const __m128i fours = _mm_or_si128(above_4, _mm_slli_epi64(below_4, 32));
    const __m128i groups = _mm_packs_epi32(fours, fours);
    // Each group into its two pairs, side by side: x / 100 is (x × 5243) >> 19 below 10^4.
    const __m128i above_2 = _mm_srli_epi16(_mm_mulhi_epu16(groups, _mm_set1_epi16(5243)), 3);
    const __m128i below_2 =
        _mm_sub_epi16(groups, _mm_mullo_epi16(above_2, opaque(_mm_set1_epi16(100))));
    const __m128i pairs = _mm_unpacklo_epi16(above_2, below_2);
    // Each pair into its tens, the low byte of the lane, and its ones, the high
    // one: x / 10 is (x × 6554) >> 16 below 100.
    const __m128i tens = _mm_mulhi_epu16(pairs, _mm_set1_epi16(6554));
    const __m128i ones = _mm_sub_epi16(pairs, _mm_mullo_epi16(tens, opaque(_mm_set1_epi16(10))));
    return _mm_or_si128(tens, _mm_slli_epi16(ones, 8));
  }

  static __m128i ascii_digits(__m128i digit_values) {
    return _mm_add_epi8(digit_values, _mm_set1_epi8('0'));
  }

  // Bit i of the result is set where digit i is a zero.
  static std::uint32_t zero_digit_bits(__m128i digit_values) {
    return static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(digit_values, _mm_setzero_si128())));
  }

  static SixteenDigits sixteen_digits(std::uint64_t value) {
    const __m128i digits = sixteen_digit_values(value);
    const __m128i ascii = ascii_digits(digits);
    return {static_cast<std::uint64_t>(_mm_cvtsi128_si64(ascii)),
            static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(ascii, ascii))),
            zero_digit_bits(digits)};
  }
};

#endif

// How many zeros end the digits after the first one, from the bits that mark
// the zero digits: the low bit keeps the first digit out of the count.
inline int trailing_zero_digits(std::uint32_t zero_digits) {
  return std::countl_zero(static_cast<std::uint16_t>(~zero_digits | 1U));
}
inline int trailing_zero_digits(SixteenDigits digits) {
  return trailing_zero_digits(digits.zeros);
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
