#include "extended/arithmetic_choice.hpp"

#include "extended/software_floating_point.hpp"
#ifndef COUNTTAB_NO_X87
#include "extended/x87_floating_point.hpp"
#endif

namespace counttab::extended {

ArithmeticChoice choose_arithmetic(CoprocessorSetting setting) {
  if (setting == CoprocessorSetting::kOff) {
    return {std::make_unique<SoftwareFloatingPoint>(), SubnormalStores::kFlushed};
  }
#ifdef COUNTTAB_NO_X87
  // Without the x87 our own arithmetic stands in for it, bit for bit.
  return {std::make_unique<SoftwareFloatingPoint>(), SubnormalStores::kKept};
#else
  return {std::make_unique<X87FloatingPoint>(), SubnormalStores::kKept};
#endif
}

}  // namespace counttab::extended
