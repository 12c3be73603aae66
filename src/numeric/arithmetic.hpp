#pragma once

#include "extended/arithmetic_choice.hpp"
#include "extended/extended.hpp"
#include "extended/floating_point.hpp"
#include "extended/normal_arithmetic.hpp"
#include "numeric/pending_fault.hpp"

namespace counttab::numeric {

using extended::Extended;
using extended::SubnormalStores;

// The arithmetic model: operations of the underlying extended arithmetic whose
// exceptions become fault numbers in its pending fault (the first one wins).
class Arithmetic {
 public:
  explicit Arithmetic(extended::FloatingPoint& floating_point,
                      SubnormalStores subnormal_stores = SubnormalStores::kKept)
      : floating_point_(floating_point), subnormal_stores_(subnormal_stores) {}
  // The arithmetic the start-up chose.
  explicit Arithmetic(const extended::ArithmeticChoice& choice)
      : Arithmetic(*choice.floating_point, choice.subnormal_stores) {}

  // Inline, so that the number text and the number scan make one call per
  // operation. Operands well inside the normal range take the IEEE result
  // here, which either arithmetic gives bit for bit and without a flag.
  Extended add(Extended a, Extended b) {
    if (extended::sum_stays_normal(a, b)) return extended::add_normal(a, b);
    return recorded(floating_point_.add(a, b), false);
  }
  Extended subtract(Extended a, Extended b) {
    if (extended::sum_stays_normal(a, b)) return extended::add_normal(a, b.negated());
    return recorded(floating_point_.subtract(a, b), false);
  }
  Extended multiply(Extended a, Extended b) {
    if (extended::product_stays_normal(a, b)) return extended::multiply_normal(a, b);
    return recorded(floating_point_.multiply(a, b), false);
  }
  Extended divide(Extended a, Extended b) {
    if (extended::product_stays_normal(a, b)) return extended::divide_normal(a, b);
    return recorded(floating_point_.divide(a, b), true);
  }
  Extended floor(Extended a) {
    if (extended::is_normal(a)) return extended::floor_normal(a);
    return floating_point_.floor(a);
  }
  bool greater(Extended a, Extended b) {
    if (extended::is_normal(a) && extended::is_normal(b)) return extended::greater_normal(a, b);
    return floating_point_.greater(a, b);
  }
  float store(Extended a);

  PendingFault& pending_fault() { return pending_fault_; }

 private:
  // One operation can meet several conditions; the first row of the fault table
  // that applies decides: invalid in a division, any other invalid, division by
  // zero, overflow.
  void record(const extended::FloatingPointFlags& flags, bool in_division) {
    if (flags.invalid) {
      pending_fault_.record(in_division ? kFaultDivisionByZero : kFaultInvalidOperation);
    } else if (flags.divide_by_zero) {
      pending_fault_.record(kFaultDivisionByZero);
    } else if (flags.overflow) {
      pending_fault_.record(kFaultOverflow);
    }
  }

  Extended recorded(const extended::ExtendedResult& result, bool in_division) {
    record(result.flags, in_division);
    return result.value;
  }

  extended::FloatingPoint& floating_point_;
  SubnormalStores subnormal_stores_;
  PendingFault pending_fault_;
};

}  // namespace counttab::numeric
