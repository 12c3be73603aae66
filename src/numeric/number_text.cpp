#include "numeric/number_text.hpp"

#include <algorithm>
#include <cstdlib>

namespace counttab::numeric {
namespace {

constexpr int kLongestPointForm = 16;  // digits after the point when it leads

// Drops the zeros that end the fraction starting at `point`, and the point
// itself when no digit is left after it. Returns the new end.
char* trim_fraction(const char* point, char* end) {
  while (end[-1] == '0') --end;
  return end - 1 == point ? end - 1 : end;
}

// Scientific form: d.ddddddddddddddd, then E, the sign and three exponent digits.
char* write_scientific(std::string_view digits, int exponent, char* out) {
  *out++ = digits.front();
  char* const point = out;
  *out++ = '.';
  out = trim_fraction(point, std::copy(digits.begin() + 1, digits.end(), out));
  const int leading_exponent = static_cast<int>(digits.size()) - 1 + exponent;
  const int magnitude = std::abs(leading_exponent);
  *out++ = 'E';
  *out++ = leading_exponent < 0 ? '-' : '+';
  *out++ = static_cast<char>('0' + magnitude / 100);
  *out++ = static_cast<char>('0' + magnitude / 10 % 10);
  *out++ = static_cast<char>('0' + magnitude % 10);
  return out;
}

// Point form: the point stands before the last -exponent digits.
char* write_point_form(std::string_view digits, int exponent, char* out) {
  const auto split = digits.end() + exponent;
  out = std::copy(digits.begin(), split, out);
  char* const point = out;
  *out++ = '.';
  return trim_fraction(point, std::copy(split, digits.end(), out));
}

}  // namespace

std::optional<NumberText> number_item_text(Arithmetic& arithmetic, platform::Extended value) {
  if (!value.is_finite()) return std::nullopt;
  const DecimalForm form = decimal_form(arithmetic, value);
  const std::string_view digits = form.digits();

  NumberText text;
  char* out = text.chars.data();
  *out++ = value.negative() && !value.is_zero() ? '-' : ' ';
  if (form.exponent == 0) {
    out = std::copy(digits.begin(), digits.end(), out);
  } else if (form.exponent < 0 && form.exponent >= -kLongestPointForm) {
    out = write_point_form(digits, form.exponent, out);
  } else {
    out = write_scientific(digits, form.exponent, out);
  }
  *out++ = ' ';
  text.size = static_cast<std::uint8_t>(out - text.chars.data());
  return text;
}

}  // namespace counttab::numeric
