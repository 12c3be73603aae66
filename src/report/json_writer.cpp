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

using DecimalText = std::array<char, 48>;

// `value` to `digits` significant digits with an exponent, as "%.*e" writes
// it: "-d.ddde+XX".
std::size_t with_exponent(DecimalText& text, double value, int digits) {
  return static_cast<std::size_t>(
      std::snprintf(text.data(), text.size(), "%.*e", digits - 1, value));
}

// Appends the fewest significant digits whose decimal reads back as `value`,
// which is finite; in plain digits unless its exponent is far from zero. The
// C library's conversions in the C locale (the program's) are correctly
// rounded on every system the program is built for, so the digits are the
// same everywhere.
void append_shortest_decimal(std::string& out, double value) {
  DecimalText text{};
  int digits = 1;
  while (digits < kRoundTripDigits) {
    with_exponent(text, value, digits);
    if (std::strtod(text.data(), nullptr) == value) break;
    ++digits;
  }
  const std::size_t size = with_exponent(text, value, digits);
  const char* const e = std::find(text.data(), text.data() + size, 'e');
  const int exponent = std::atoi(e + 1);
  if (exponent < kLowestPlainExponent || exponent > kHighestPlainExponent) {
    out.append(text.data(), size);
    return;
  }
  // The same digits around a point, with the zeros the exponent stood for.
  std::array<char, kRoundTripDigits> significand{};
  std::size_t count = 0;
  for (const char* c = text.data(); c != e; ++c) {
    if (*c >= '0' && *c <= '9') significand[count++] = *c;
  }
  DecimalText plain{};
  char* end = plain.data();
  if (text[0] == '-') *end++ = '-';
  if (exponent < 0) {
    *end++ = '0';
    *end++ = '.';
    end = std::fill_n(end, -exponent - 1, '0');
    end = std::copy_n(significand.data(), count, end);
  } else {
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    for (std::size_t i = 0; i < std::max(count, whole); ++i) {
      if (i == whole) *end++ = '.';
      *end++ = i < count ? significand[i] : '0';
    }
  }
  out.append(plain.data(), end);
}

constexpr std::string_view kHexDigits = "0123456789abcdef";

// Written as they are in a JSON string: printable ASCII but quote and backslash.
bool is_plain(char c) {
  return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
}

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
  while (!text.empty()) {
    const std::size_t plain = static_cast<std::size_t>(
        std::find_if_not(text.begin(), text.end(), is_plain) - text.begin());
    text_.append(text.data(), plain);
    if (plain == text.size()) break;
    const auto byte = static_cast<unsigned char>(text[plain]);
    if (byte == '"' || byte == '\\') {
      const std::array escape{'\\', text[plain]};
      text_.append(escape.data(), escape.size());
    } else {
      const std::array escape{'\\', 'u', '0', '0', kHexDigits[byte >> 4U], kHexDigits[byte & 0xFU]};
      text_.append(escape.data(), escape.size());
    }
    text.remove_prefix(plain + 1);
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
  DecimalText digits{};
  const int size =
      std::snprintf(digits.data(), digits.size(), "%lld", static_cast<long long>(value));
  text_.append(digits.data(), static_cast<std::size_t>(size));
}

void JsonWriter::single(float value) {
  if (!std::isfinite(value)) return null();
  before_value();
  text_ += exact_decimal(value);
}

void JsonWriter::number(std::optional<double> value) {
  if (!value || !std::isfinite(*value)) return null();
  before_value();
  append_shortest_decimal(text_, *value);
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
