#include "numeric/number_text.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "numeric/decimal_digits.hpp"
#include "numeric/decimal_value.hpp"

namespace counttab::numeric {
namespace {

// The 16 digits with a point after the first `whole_count` (0 to 15) of them;
// the zeros that end the fraction are dropped, and the point too when no digit
// follows it. Writes 17 bytes whatever it keeps.
char* write_with_point(std::uint64_t digits, int whole_count, char* out) {
  using Bytes16 = unsigned __int128;
  const SixteenDigits ascii = sixteen_digits(digits);
  const Bytes16 all = Bytes16{ascii.first} | Bytes16{ascii.last} << 64;
  const int point = 8 * whole_count;
  const Bytes16 whole = all & ((Bytes16{1} << point) - 1);
  // The fraction moves up one byte; its last digit leaves the 16 bytes.
  const Bytes16 text = whole | Bytes16{'.'} << point | ((all >> point) << 8) << point;
  std::memcpy(out, &text, sizeof text);
  out[sizeof text] = static_cast<char>(ascii.last >> 56);

  const int kept = std::max(kSignificantDigits - whole_count - trailing_zero_digits(ascii), 0);
  return out + whole_count + (kept > 0 ? 1 + kept : 0);
}

// d.ddddddddddddddd, then E, the sign and three exponent digits.
char* write_scientific(const DecimalValue& decimal, char* out) {
  out = write_with_point(decimal.digits, 1, out);
  const int leading_exponent = kSignificantDigits - 1 + decimal.exponent;
  *out++ = 'E';
  *out++ = leading_exponent < 0 ? '-' : '+';
  return write_digits(static_cast<std::uint64_t>(std::abs(leading_exponent)), 3, out);
}

}  // namespace

std::optional<NumberText> number_item_text(Arithmetic& arithmetic, platform::Extended value) {
  // One object for every return, so that the text is built in place.
  std::optional<NumberText> text;
  if (!value.is_finite()) return text;
  const DecimalValue decimal = decimal_value(arithmetic, value);

  text.emplace();
  char* const start = text->chars.data();
  char* out = start;
  *out++ = value.negative() && !value.is_zero() ? '-' : ' ';
  if (decimal.exponent == 0) {
    out = write_digits(decimal.digits, decimal.digit_count, out);
  } else if (decimal.exponent < 0 && decimal.exponent >= -kSignificantDigits) {
    // The point form, down to a point before all the digits.
    out = write_with_point(decimal.digits, kSignificantDigits + decimal.exponent, out);
  } else {
    out = write_scientific(decimal, out);
  }
  *out++ = ' ';
  text->size = static_cast<std::uint8_t>(out - start);
  return text;
}

}  // namespace counttab::numeric
