#pragma once

#include "extended/floating_point.hpp"

namespace counttab::extended {

// The machine's own 80-bit extended arithmetic (x87). The exception flags are
// derived from the operands and the result rather than read from the status
// word, so that no optimiser can move an operation across the test of its flags.
class X87FloatingPoint final : public FloatingPoint {
 public:
  ExtendedResult add(Extended a, Extended b) override;
  ExtendedResult subtract(Extended a, Extended b) override;
  ExtendedResult multiply(Extended a, Extended b) override;
  ExtendedResult divide(Extended a, Extended b) override;
  Extended floor(Extended a) override;
  bool greater(Extended a, Extended b) override;
  SingleResult to_single(Extended a) override;
};

}  // namespace counttab::extended
