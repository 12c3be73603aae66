#include "report/figure_text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/cxx20_stand_ins.hpp"

namespace counttab::report {
namespace {

// Beyond this an error in ppm is better read with an exponent.
constexpr double kPlainPpmLimit = 1e9;

std::string printed(const char* format, double value) {
  std::array<char, 64> text{};
  const int size = std::snprintf(text.data(), text.size(), format, value);
  return std::string(text.data(), static_cast<std::size_t>(std::min<int>(size, text.size() - 1)));
}

// The magnitude in whole tenths, rounded as printf rounds it: the exact
// binary value to nearest, ties to even. For magnitudes below 10^9, whose
// tenths fit easily in 64 bits.
std::uint64_t tenths_of(double magnitude) {
  const auto bits = cxx20::bit_cast<std::uint64_t>(magnitude);
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  // magnitude = significand x 2^exponent, the significand below 2^53.
  const std::uint64_t significand = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int exponent = (biased == 0 ? 1 : biased) - 1075;
  if (exponent >= 0) return (significand << exponent) * 10;
  // Ten times the significand is below 2^57: from 2^-58 on it is less than half a tenth.
  const int places = -exponent;
  if (places >= 58) return 0;
  const std::uint64_t tenfold = significand * 10;
  const std::uint64_t tenths = tenfold >> places;
  const std::uint64_t rest = tenfold & ((std::uint64_t{1} << places) - 1);
  const std::uint64_t half = std::uint64_t{1} << (places - 1);
  return tenths + static_cast<std::uint64_t>(rest > half || (rest == half && (tenths & 1) != 0));
}

// printf's "%.1f", or "%+.1f" with `plus`.
std::string one_decimal(double value, bool plus) {
  if (!(std::fabs(value) < kPlainPpmLimit)) return printed(plus ? "%+.1f" : "%.1f", value);
  const std::uint64_t tenths = tenths_of(std::fabs(value));
  std::array<char, 24> text{};
  char* end = text.data();
  if (std::signbit(value)) {
    *end++ = '-';
  } else if (plus) {
    *end++ = '+';
  }
  // Room for the point and the tenths after the whole digits.
  end = std::to_chars(end, text.data() + text.size() - 2, tenths / 10).ptr;
  *end++ = '.';
  *end++ = static_cast<char>('0' + tenths % 10);
  return {text.data(), end};
}

}  // namespace

std::string significant(const std::optional<double>& value) {
  return value ? printed("%.10g", *value) : std::string(kNone);
}

std::string ppm_text(const std::optional<double>& ppm) {
  if (!ppm) return std::string(kNone);
  const std::string text =
      std::fabs(*ppm) < kPlainPpmLimit ? one_decimal(*ppm, true) : printed("%+.3e", *ppm);
  // An error that rounds to nothing has no sign either.
  return text == "+0.0" || text == "-0.0" ? "0" : text;
}

std::string magnitude_ppm_text(const std::optional<double>& ppm) {
  if (!ppm) return std::string(kNone);
  const std::string text = *ppm < kPlainPpmLimit ? one_decimal(*ppm, false) : printed("%.3e", *ppm);
  return text == "0.0" ? "0" : text;
}

}  // namespace counttab::report
