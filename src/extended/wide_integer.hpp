#pragma once

#include <bit>
#include <cstdint>

namespace counttab::extended {

// 128-bit unsigned integers, which the software arithmetic and the decimal
// conversion work in. The compiler's extension type and the one instruction
// the generic code would make a library call of live here alone.
using Wide = unsigned __int128;

constexpr Wide wide(std::uint64_t high, std::uint64_t low) {
  return (Wide{high} << 64) | low;
}

constexpr std::uint64_t high_half(Wide x) {
  return static_cast<std::uint64_t>(x >> 64);
}

constexpr std::uint64_t low_half(Wide x) {
  return static_cast<std::uint64_t>(x);
}

// 128 for zero, as std::countl_zero counts.
constexpr int countl_zero(Wide x) {
  const std::uint64_t high = high_half(x);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(low_half(x));
}

constexpr int bit_width(Wide x) {
  return 128 - countl_zero(x);
}

struct QuotientRemainder {
  std::uint64_t quotient;
  std::uint64_t remainder;
};

// (high:low) / divisor with its remainder; the quotient must fit in 64 bits.
inline QuotientRemainder divide_wide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
#if defined(__x86_64__)
  // One divq: the generic 128-bit division is a library call several times slower.
  std::uint64_t quotient = 0;
  std::uint64_t remainder = 0;
  __asm__("divq %[divisor]"
          : "=a"(quotient), "=d"(remainder)
          : "a"(low), "d"(high), [divisor] "rm"(divisor)
          : "cc");
  return {quotient, remainder};
#else
  const Wide dividend = wide(high, low);
  const auto quotient = static_cast<std::uint64_t>(dividend / divisor);
  return {quotient, low - quotient * divisor};
#endif
}

}  // namespace counttab::extended
