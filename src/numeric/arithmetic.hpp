#pragma once

#include "numeric/pending_fault.hpp"
#include "platform/extended.hpp"
#include "platform/floating_point.hpp"

namespace counttab::numeric {

using platform::Extended;

// How a store treats a result below the normal single range.
enum class SubnormalStores {
  kKept,     // the coprocessor's rule: stored as a subnormal single
  kFlushed,  // the software rule: stored as zero
};

// The arithmetic model: operations of the underlying extended arithmetic whose
// exceptions become fault numbers in `pending_fault` (the first one wins).
class Arithmetic {
 public:
  Arithmetic(platform::FloatingPoint& floating_point, PendingFault& pending_fault,
             SubnormalStores subnormal_stores = SubnormalStores::kKept)
      : floating_point_(floating_point),
        pending_fault_(pending_fault),
        subnormal_stores_(subnormal_stores) {}

  Extended add(Extended a, Extended b);
  Extended subtract(Extended a, Extended b);
  Extended multiply(Extended a, Extended b);
  Extended divide(Extended a, Extended b);
  Extended floor(Extended a) { return floating_point_.floor(a); }
  bool greater(Extended a, Extended b) { return floating_point_.greater(a, b); }
  float store(Extended a);

  PendingFault& pending_fault() { return pending_fault_; }

 private:
  void record(const platform::FloatingPointFlags& flags, bool in_division);

  platform::FloatingPoint& floating_point_;
  PendingFault& pending_fault_;
  SubnormalStores subnormal_stores_;
};

}  // namespace counttab::numeric
