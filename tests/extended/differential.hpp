#pragma once

#include <optional>
#include <string>

#include "extended/floating_point.hpp"

namespace counttab::extended {

std::string hex(Extended x);

// Every operation of the arithmetic on one pair of operands: the four binary
// operations and the comparison on (a, b), floor and the single store of a and
// of b. Operations per call, for counting cases.
inline constexpr int kOperationsPerPair = 9;

// The first operation whose bits or flags differ between the two arithmetics,
// described with its operands; empty when they all agree.
std::optional<std::string> first_difference(FloatingPoint& expected, FloatingPoint& actual,
                                            Extended a, Extended b);

}  // namespace counttab::extended
