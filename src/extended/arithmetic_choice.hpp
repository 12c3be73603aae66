#pragma once

#include <memory>

#include "extended/floating_point.hpp"

namespace counttab::extended {

// The "87" setting: absent or anything else detects, "Y"/"T" uses the
// coprocessor, "F" turns it off.
enum class CoprocessorSetting { kDetect, kUse, kOff };

struct ArithmeticChoice {
  std::unique_ptr<FloatingPoint> floating_point;
  bool software_model = false;  // true: no subnormal single is ever stored
};

// kOff selects the software model. Any other setting selects the coprocessor
// model: the machine's x87 where it has one, otherwise our software arithmetic
// with subnormal stores kept, so that every machine gives the same bits.
ArithmeticChoice choose_arithmetic(CoprocessorSetting setting);

}  // namespace counttab::extended
