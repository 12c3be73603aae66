#include "extended/arithmetic_choice.hpp"

#include "extended/software_floating_point.hpp"

// The build says 1 or 0; a build that says nothing must not quietly lose the x87.
#ifndef COUNTTAB_HAS_X87
#error "COUNTTAB_HAS_X87 must be defined to 1 or 0"
#endif
#if COUNTTAB_HAS_X87
#include "extended/x87_floating_point.hpp"
#endif

namespace counttab::extended {

ArithmeticChoice choose_arithmetic(CoprocessorSetting setting) {
  if (setting == CoprocessorSetting::kOff) {
    return {std::make_unique<SoftwareFloatingPoint>(), SubnormalStores::kFlushed};
  }
#if COUNTTAB_HAS_X87
  return {std::make_unique<X87FloatingPoint>(), SubnormalStores::kKept};
#else
  // Without the x87 our own arithmetic stands in for it, bit for bit.
  return {std::make_unique<SoftwareFloatingPoint>(), SubnormalStores::kKept};
#endif
}

}  // namespace counttab::extended
