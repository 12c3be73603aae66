#include "report/json_writer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "report/exact_decimal.hpp"

namespace counttab::report {
namespace {

// Seventeen significant digits tell every double apart.
constexpr int kRoundTripDigits = 17;
// Decimal exponents written in plain digits, as JavaScript writes numbers.
constexpr int kLowestPlainExponent = -7;
constexpr int kHighestPlainExponent = 20;

using DecimalText = std::array<char, 40>;

// `value` to `digits` significant digits with an exponent, as "%.*e" writes it.
std::string_view with_exponent(DecimalText& text, double value, int digits) {
  const int size = std::snprintf(text.data(), text.size(), "%.*e", digits - 1, value);
  return {text.data(), static_cast<std::size_t>(size)};
}

// The fewest significant digits whose decimal reads back as `value`, which is
// finite; in plain digits unless its exponent is far from zero. The C
// library's conversions in the C locale (the program's) are correctly
// rounded on every system the program is built for, so the digits are the
// same everywhere.
std::string shortest_decimal(double value) {
  DecimalText text{};
  int digits = 1;
  while (digits < kRoundTripDigits) {
    with_exponent(text, value, digits);
    if (std::strtod(text.data(), nullptr) == value) break;
    ++digits;
  }
  // "-d.ddde+XX": the sign, the digits around the point, the exponent.
  const std::string_view scientific = with_exponent(text, value, digits);
  const std::size_t e = scientific.find('e');
  const int exponent = std::atoi(scientific.data() + e + 1);
  if (exponent < kLowestPlainExponent || exponent > kHighestPlainExponent) {
    return std::string(scientific);
  }
  const bool negative = scientific.front() == '-';
  std::string significand(scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0)));
  significand.erase(std::remove(significand.begin(), significand.end(), '.'), significand.end());
  std::string plain = negative ? "-" : "";
  if (exponent < 0) {
    plain.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0') += significand;
  } else if (static_cast<std::size_t>(exponent) + 1 >= significand.size()) {
    plain.append(significand).append(exponent + 1 - significand.size(), '0');
  } else {
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    plain.append(significand, 0, whole).append(".").append(significand, whole);
  }
  return plain;
}

constexpr std::string_view kHexDigits = "0123456789abcdef";

}  // namespace

void JsonWriter::begin_object(Layout layout) {
  begin('{', layout);
}

void JsonWriter::end_object() {
  end('}');
}

void JsonWriter::begin_array(Layout layout) {
  begin('[', layout);
}

void JsonWriter::end_array() {
  end(']');
}

void JsonWriter::name(std::string_view name) {
  string(name);
  text_ += ": ";
  named_ = true;
}

void JsonWriter::string(std::string_view text) {
  before_value();
  text_ += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      text_ += '\\';
      text_ += c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      text_ += "\\u00";
      text_ += kHexDigits[byte >> 4U];
      text_ += kHexDigits[byte & 0xFU];
    } else {
      text_ += c;
    }
  }
  text_ += '"';
}

void JsonWriter::boolean(bool value) {
  before_value();
  text_ += value ? "true" : "false";
}

void JsonWriter::null() {
  before_value();
  text_ += "null";
}

void JsonWriter::integer(std::int64_t value) {
  before_value();
  text_ += std::to_string(value);
}

void JsonWriter::single(float value) {
  if (!std::isfinite(value)) return null();
  before_value();
  text_ += exact_decimal(value);
}

void JsonWriter::number(std::optional<double> value) {
  if (!value || !std::isfinite(*value)) return null();
  before_value();
  text_ += shortest_decimal(*value);
}

void JsonWriter::begin(char opener, Layout layout) {
  before_value();
  text_ += opener;
  open_.push_back({layout, true});
}

void JsonWriter::end(char closer) {
  const Level level = open_.back();
  open_.pop_back();
  if (level.layout == Layout::kLines && !level.empty) line_break(open_.size());
  text_ += closer;
}

void JsonWriter::before_value() {
  if (std::exchange(named_, false) || open_.empty()) return;
  Level& level = open_.back();
  if (!std::exchange(level.empty, false)) text_ += level.layout == Layout::kLines ? "," : ", ";
  if (level.layout == Layout::kLines) line_break(open_.size());
}

void JsonWriter::line_break(std::size_t depth) {
  text_ += '\n';
  text_.append(2 * depth, ' ');
}

}  // namespace counttab::report
