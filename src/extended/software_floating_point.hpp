#pragma once

#include "extended/floating_point.hpp"

namespace counttab::extended {

// Our own extended arithmetic in integer operations, for machines without the
// x87 and for the "87=F" setting. It gives the x87's bits and flags for every
// operand, including denormals, NaNs and the encodings the x87 refuses.
class SoftwareFloatingPoint final : public FloatingPoint {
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
