#pragma once

#include "extended/arithmetic_choice.hpp"
#include "extended/floating_point.hpp"

namespace counttab::testing {

// The extended arithmetic the program uses with the coprocessor on: the x87
// where the machine has one, our software arithmetic elsewhere, so that the
// tests built on it run on every machine. Shared, as neither keeps any state.
inline extended::FloatingPoint& machine_floating_point() {
  static const extended::ArithmeticChoice choice =
      extended::choose_arithmetic(extended::CoprocessorSetting::kUse);
  return *choice.floating_point;
}

}  // namespace counttab::testing
