#include "numeric/scan_number.hpp"

#include <cstdint>

#include "extended/normal_arithmetic.hpp"
#include "numeric/powers_of_ten.hpp"

namespace counttab::numeric {
namespace {

constexpr std::size_t kMaxMantissaDigits = 18;  // 10^18 - 1 still fits a 64-bit significand
constexpr int kMaxExponentMagnitude = 324;
constexpr int kMaxEffectiveExponent = 306;
constexpr std::uint32_t kMaxRadixInteger = 65535;

static_assert(kLargestPowerOfTen >= kMaxEffectiveExponent);

constexpr bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
constexpr int digit_value(char c) {
  return c - '0';
}
constexpr bool is_exponent_letter(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// A byte's value as a digit of any radix up to 16; 16 for every other byte.
constexpr unsigned radix_digit_value(char c) {
  if (is_digit(c)) return static_cast<unsigned>(digit_value(c));
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  return 16;
}

// The radix a letter after "&" selects; 0 when it selects none.
constexpr unsigned radix_of_letter(char c) {
  switch (c) {
    case 'H':
    case 'h':
      return 16;
    case 'O':
    case 'o':
    case 'Q':
    case 'q':
      return 8;
    case 'B':
    case 'b':
      return 2;
    default:
      return 0;
  }
}

// Takes an optional sign at text[i]: whether it is "-". Random texts carry a
// sign or not at random, so the sign is taken without a branch on it.
bool take_sign(std::string_view text, std::size_t& i) {
  const char c = i < text.size() ? text[i] : '\0';
  i += static_cast<std::size_t>((c == '+') | (c == '-'));
  return c == '-';
}

ScannedNumber malformed(std::size_t length) {
  return {extended::Extended{}, true, length};
}

// "&", an optional radix letter, digits: an unsigned 16-bit integer read as
// two's complement.
ScannedNumber scan_radix_form(std::string_view text) {
  std::size_t i = 1;  // past "&"
  unsigned radix = 8;
  if (i < text.size() && radix_of_letter(text[i]) != 0) radix = radix_of_letter(text[i++]);

  const std::size_t first_digit = i;
  std::uint32_t integer = 0;
  for (; i < text.size() && radix_digit_value(text[i]) < radix; ++i) {
    // Saturates just above the limit, so that any number of digits is safe.
    if (integer <= kMaxRadixInteger) integer = integer * radix + radix_digit_value(text[i]);
  }
  if (i == first_digit || integer > kMaxRadixInteger) return malformed(i);
  const auto as_int16 = static_cast<std::int16_t>(static_cast<std::uint16_t>(integer));
  return {extended::load_int16(as_int16), false, i};
}

ScannedNumber scan_decimal_form(std::string_view text) {
  std::size_t i = 0;
  const bool negative = take_sign(text, i);

  // The digits before the point, then those after it, each in a loop of its
  // own. Past 18 digits the number is malformed anyway and the mantissa, which
  // then wraps around, is not used.
  std::uint64_t mantissa = 0;
  const auto take_digits = [&] {
    // One unsigned compare tells a digit, and its value is already made.
    const std::size_t first = i;
    for (; i < text.size(); ++i) {
      const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
      if (digit > 9) break;
      mantissa = mantissa * 10 + digit;
    }
    return i - first;
  };
  std::size_t digits = take_digits();
  std::size_t fraction_digits = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    fraction_digits = take_digits();
    digits += fraction_digits;
  }
  if (digits == 0 || digits > kMaxMantissaDigits) return malformed(i);

  int exponent = 0;
  if (i < text.size() && is_exponent_letter(text[i])) {
    ++i;
    const bool negative_exponent = take_sign(text, i);
    const std::size_t first_digit = i;
    for (; i < text.size() && is_digit(text[i]); ++i) {
      exponent = exponent * 10 + digit_value(text[i]);
      if (exponent > kMaxExponentMagnitude) return malformed(i + 1);
    }
    if (i == first_digit) return malformed(i);
    if (negative_exponent) exponent = -exponent;
  }

  const int effective = exponent - static_cast<int>(fraction_digits);
  if (effective < -kMaxEffectiveExponent || effective > kMaxEffectiveExponent) {
    return malformed(i);
  }

  // One rounding: the mantissa is exact, and so is the power up to 10^18. A
  // zero stays zero; any other product or quotient lies far inside the range.
  extended::Extended value = extended::load_uint64(mantissa);
  const extended::Extended power = kPowersOfTen[effective < 0 ? -effective : effective];
  if (mantissa != 0 && effective > 0) value = extended::multiply_normal(value, power);
  if (mantissa != 0 && effective < 0) value = extended::divide_normal(value, power);
  return {value.with_sign(negative), false, i};
}

}  // namespace

ScannedNumber scan_number(std::string_view text) {
  if (!text.empty() && text.front() == '&') return scan_radix_form(text);
  return scan_decimal_form(text);
}

std::string_view skip_leading_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\n");
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

}  // namespace counttab::numeric
