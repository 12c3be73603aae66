#include "report/figure_text.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace counttab::report {
namespace {

// Beyond this an error in ppm is better read with an exponent.
constexpr double kPlainPpmLimit = 1e9;

std::string printed(const char* format, double value) {
  std::array<char, 64> text{};
  const int size = std::snprintf(text.data(), text.size(), format, value);
  return std::string(text.data(), static_cast<std::size_t>(std::min<int>(size, text.size() - 1)));
}

}  // namespace

std::string significant(const std::optional<double>& value) {
  return value ? printed("%.10g", *value) : std::string(kNone);
}

std::string ppm_text(const std::optional<double>& ppm) {
  if (!ppm) return std::string(kNone);
  const std::string text = printed(std::fabs(*ppm) < kPlainPpmLimit ? "%+.1f" : "%+.3e", *ppm);
  // An error that rounds to nothing has no sign either.
  return text == "+0.0" || text == "-0.0" ? "0" : text;
}

std::string magnitude_ppm_text(const std::optional<double>& ppm) {
  if (!ppm) return std::string(kNone);
  const std::string text = printed(*ppm < kPlainPpmLimit ? "%.1f" : "%.3e", *ppm);
  return text == "0.0" ? "0" : text;
}

}  // namespace counttab::report
