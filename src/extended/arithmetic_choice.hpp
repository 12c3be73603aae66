#pragma once

#include <memory>

#include "extended/floating_point.hpp"

namespace counttab::extended {

// The "87" setting: absent or anything else detects, "Y"/"T" uses the
// coprocessor, "F" turns it off.
enum class CoprocessorSetting { kDetect, kUse, kOff };

// How a store treats a result below the normal single range.
enum class SubnormalStores {
  kKept,     // the coprocessor's rule: stored as a subnormal single
  kFlushed,  // the software rule: stored as zero
};

struct ArithmeticChoice {
  std::unique_ptr<FloatingPoint> floating_point;
  SubnormalStores subnormal_stores = SubnormalStores::kKept;
};

// kOff selects the software model. Any other setting selects the coprocessor
// model: the machine's x87 where it has one, otherwise our software arithmetic
// with subnormal stores kept, so that every machine gives the same bits.
ArithmeticChoice choose_arithmetic(CoprocessorSetting setting);

}  // namespace counttab::extended
