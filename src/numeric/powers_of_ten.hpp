#pragma once

#include "extended/extended.hpp"

namespace counttab::numeric {

#include "numeric/powers_of_ten_table.inc"

// 10^n as an extended value for n from kSmallestPowerOfTen to kLargestPowerOfTen:
// exact up to 10^18, correctly rounded beyond and below.
constexpr extended::Extended power_of_ten(int n) {
  return n >= 0 ? kPowersOfTen[n] : kNegativePowersOfTen[-n];
}

}  // namespace counttab::numeric
