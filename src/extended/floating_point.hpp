#pragma once

#include "extended/extended.hpp"

namespace counttab::extended {

// The IEEE exceptions the arithmetic model acts on; the others (denormal
// operand, underflow, inexact) are always masked and never reported.
struct FloatingPointFlags {
  bool invalid = false;
  bool divide_by_zero = false;
  bool overflow = false;

  friend constexpr bool operator==(const FloatingPointFlags&, const FloatingPointFlags&) = default;
};

struct ExtendedResult {
  Extended value;
  FloatingPointFlags flags;
};

struct SingleResult {
  float value = 0.0F;
  FloatingPointFlags flags;
};

// Extended arithmetic as a numeric coprocessor offers it: every result rounded
// once to a 64-bit significand, to nearest with ties to even, with the default
// IEEE results delivered for masked exceptions. Implemented by the x87 hardware
// and by our own software arithmetic, so that either can serve the model.
class FloatingPoint {
 public:
  virtual ~FloatingPoint() = default;

  virtual ExtendedResult add(Extended a, Extended b) = 0;
  virtual ExtendedResult subtract(Extended a, Extended b) = 0;
  virtual ExtendedResult multiply(Extended a, Extended b) = 0;
  virtual ExtendedResult divide(Extended a, Extended b) = 0;
  // Rounds toward minus infinity to an integer; exact, so it raises nothing.
  virtual Extended floor(Extended a) = 0;
  // Exact comparison: a > b.
  virtual bool greater(Extended a, Extended b) = 0;
  // Rounds to binary32, to nearest with ties to even; subnormal results are kept.
  virtual SingleResult to_single(Extended a) = 0;
};

}  // namespace counttab::extended
