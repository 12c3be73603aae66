#include "report/exact_decimal.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace counttab::report {

std::string exact_decimal(float value) {
  // A single has at most 149 binary places, and n of them make exactly n
  // decimal places; doubling in double precision is exact for all of them.
  int places = 0;
  if (std::isfinite(value)) {
    for (double scaled = value; scaled != std::trunc(scaled); scaled *= 2) ++places;
  }
  // Sign, 39 whole digits, point, 149 places.
  std::array<char, 200> text{};
  const auto end = std::to_chars(text.data(), text.data() + text.size(), double{value},
                                 std::chars_format::fixed, places)
                       .ptr;
  return std::string(text.data(), end);
}

}  // namespace counttab::report
