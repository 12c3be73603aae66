#include "report/exact_decimal.hpp"

#include <array>
#include <cmath>

#include "platform/cxx20_stand_ins.hpp"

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
  const auto end =
      cxx20::to_chars_fixed(text.data(), text.data() + text.size(), double{value}, places).ptr;
  return std::string(text.data(), end);
}

}  // namespace counttab::report
