#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "extended/extended.hpp"

namespace counttab::extended {

// Operands where extended arithmetic is easy to get wrong: both zeros,
// denormals and pseudo-denormals, the ends of the normal range, the single
// range's thresholds, ties, infinities, NaNs and the encodings the x87 refuses.
std::vector<Extended> edge_operands();

// Deterministic random operands that favour the hard cases: significands with
// long runs of equal bits (ties and carries), exponents near the ends of the
// extended and single ranges, and pairs close enough to cancel or to tie.
class ExtendedSampler {
 public:
  explicit ExtendedSampler(std::uint64_t seed) : random_(seed) {}

  Extended any();
  // An operand within a few dozen binary orders of `a`, of either sign.
  Extended near(Extended a);

 private:
  std::uint64_t bits() { return random_(); }
  // Written out rather than a standard distribution, whose mapping is each
  // library's own: the same seed draws the same operands on every target.
  int between(int low, int high) {
    const auto range = static_cast<std::uint64_t>(high - low) + 1;
    return low + static_cast<int>(bits() % range);
  }
  std::uint64_t significand();
  Extended finite(int biased_exponent);

  std::mt19937_64 random_;
  std::vector<Extended> edges_ = edge_operands();
};

}  // namespace counttab::extended
