#include "report/exact_decimal.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "extended/wide_integer.hpp"
#include "platform/cxx20_stand_ins.hpp"

namespace counttab::report {
namespace {

using extended::Wide;

// The digits are made here rather than by the standard library's fixed-format
// floating-point conversion: that one links its own tables of over 100 KiB
// and the maths library, which every run would load and page in.

void append_whole(std::string& text, Wide whole) {
  // Below 2^128: 39 digits at most.
  std::array<char, 40> digits{};
  std::size_t count = 0;
  while (extended::high_half(whole) != 0) {
    const std::uint64_t high = extended::high_half(whole);
    const auto low = extended::divide_wide(high % 10, extended::low_half(whole), 10);
    digits[count++] = static_cast<char>('0' + low.remainder);
    whole = extended::wide(high / 10, low.quotient);
  }
  // Below 2^64 a division by ten is a multiplication.
  std::uint64_t rest = extended::low_half(whole);
  do {
    digits[count++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  while (count > 0) text += digits[--count];
}

// numerator / 2^places, with numerator < 2^places, has exactly `places`
// decimal places: each multiplication by ten carries one digit out of a
// binary fraction wide enough for the smallest subnormal's 149 places.
void append_fraction(std::string& text, std::uint64_t numerator, int places) {
  constexpr int kLimbBits = 64;
  std::array<std::uint64_t, 3> limbs{};  // little-endian, the point above the last
  const int shift = kLimbBits * static_cast<int>(limbs.size()) - places;
  const auto index = static_cast<std::size_t>(shift / kLimbBits);
  const int bit = shift % kLimbBits;
  limbs[index] = numerator << bit;
  if (bit != 0 && index + 1 < limbs.size()) limbs[index + 1] = numerator >> (kLimbBits - bit);
  for (int place = 0; place < places; ++place) {
    std::uint64_t carry = 0;
    for (auto& limb : limbs) {
      const Wide product = Wide{limb} * 10 + carry;
      limb = extended::low_half(product);
      carry = extended::high_half(product);
    }
    text += static_cast<char>('0' + carry);
  }
}

}  // namespace

std::string exact_decimal(float value) {
  const auto bits = cxx20::bit_cast<std::uint32_t>(value);
  const bool negative = (bits >> 31) != 0;
  const auto biased = static_cast<int>((bits >> 23) & 0xFF);
  const std::uint32_t fraction = bits & 0x7FFFFF;
  std::string text = negative ? "-" : "";
  if (biased == 0xFF) return text + (fraction == 0 ? "inf" : "nan");

  // value = mantissa x 2^exponent, then as few binary places as it needs.
  std::uint64_t mantissa = biased == 0 ? fraction : fraction | 0x800000;
  int exponent = (biased == 0 ? 1 : biased) - 150;
  if (mantissa == 0) return text + "0";
  const int spare = std::min(std::countr_zero(mantissa), std::max(-exponent, 0));
  mantissa >>= spare;
  exponent += spare;

  if (exponent >= 0) {
    append_whole(text, Wide{mantissa} << exponent);
    return text;
  }
  const int places = -exponent;
  append_whole(text, places < 64 ? mantissa >> places : 0);
  text += '.';
  append_fraction(text, places < 64 ? mantissa & ((std::uint64_t{1} << places) - 1) : mantissa,
                  places);
  return text;
}

}  // namespace counttab::report
