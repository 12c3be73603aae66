#include "extended_samples.hpp"

#include <algorithm>

namespace counttab::extended {
namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

constexpr std::uint16_t biased(int exponent) {
  return static_cast<std::uint16_t>(exponent + Extended::kBias);
}

Extended negated(Extended x) {
  x.sign_exponent ^= 0x8000U;
  return x;
}

}  // namespace

std::vector<Extended> edge_operands() {
  const std::vector<Extended> positive = {
      {0, 0},                                  // zero
      {1, 0},                                  // smallest denormal
      {kIntegerBit - 1, 0},                    // largest denormal
      {kIntegerBit >> 1, 0},                   // a denormal half the smallest normal
      {kIntegerBit, 0},                        // pseudo-denormal
      {kAllOnes, 0},                           // pseudo-denormal
      {kIntegerBit, 1},                        // smallest normal
      {kIntegerBit | 1, 1},                    // just above it
      {kAllOnes, Extended::kMaxExponent - 1},  // largest finite
      {kIntegerBit, Extended::kMaxExponent - 1},
      {kIntegerBit, biased(0)},                       // 1
      {kIntegerBit | 1, biased(0)},                   // 1 + ulp
      {kAllOnes, biased(-1)},                         // 1 - ulp/2
      {kIntegerBit, biased(1)},                       // 2
      {kIntegerBit | (kIntegerBit >> 1), biased(1)},  // 3
      {kIntegerBit, biased(-64)},                     // half an ulp of 1
      {kIntegerBit | 1, biased(-64)},                 // just above half an ulp of 1
      {kIntegerBit, biased(-65)},
      {0xB71B000000000000, biased(23)},    // 12000000
      {0xC000000000000000, biased(3)},     // 12
      {kIntegerBit, biased(-149)},         // smallest subnormal single
      {kIntegerBit, biased(-150)},         // half of it: ties to zero
      {kIntegerBit | 1, biased(-150)},     // just above half: rounds up
      {0xC000000000000000, biased(-150)},  // 1.5 of half: rounds up
      {kIntegerBit, biased(-126)},         // smallest normal single
      {kAllOnes, biased(-127)},            // rounds up to it
      {0xFFFFFF0000000000, biased(127)},   // largest finite single
      {0xFFFFFF7FFFFFFFFF, biased(127)},   // just below the overflow threshold
      {0xFFFFFF8000000000, biased(127)},   // the threshold: ties up to overflow
      {0x8000008000000000, biased(0)},     // single tie, rounds to even (down)
      {0x8000018000000000, biased(0)},     // single tie, rounds to even (up)
      {0xAAAAAAAAAAAAAAAA, biased(-16000)},
      {0xD555555555555555, biased(16000)},
      {kIntegerBit, Extended::kMaxExponent},         // infinity
      {0xC000000000000000, Extended::kMaxExponent},  // quiet NaN
      {0xC000000000000001, Extended::kMaxExponent},  // quiet NaN, payload
      {0xFFFFFFFFFFFFFFFF, Extended::kMaxExponent},  // quiet NaN, largest
      {0x8000000000000001, Extended::kMaxExponent},  // signaling NaN
      {0xBFFFFFFFFFFFFFFF, Extended::kMaxExponent},  // signaling NaN, largest
      {0x8000010000000000, Extended::kMaxExponent},  // signaling, single payload
      {0, Extended::kMaxExponent},                   // pseudo-infinity
      {0x4000000000000000, Extended::kMaxExponent},  // pseudo-NaN
      {0x4000000000000000, biased(0)},               // unnormal
      {0, biased(5)},                                // unnormal zero
  };
  std::vector<Extended> operands = positive;
  std::transform(positive.begin(), positive.end(), std::back_inserter(operands), negated);
  return operands;
}

// Random bits half of the time; otherwise a few runs of equal bits, which
// put ties and long carries at random places.
std::uint64_t ExtendedSampler::significand() {
  if (between(0, 1) == 0) return bits();
  std::uint64_t value = between(0, 1) == 0 ? 0 : kAllOnes;
  for (int runs = between(1, 4); runs > 0; --runs) {
    const int from = between(0, 63);
    const int length = between(1, 64 - from);
    const std::uint64_t run = (length == 64 ? kAllOnes : ((std::uint64_t{1} << length) - 1))
                              << from;
    value = between(0, 1) == 0 ? value ^ run : value | run;
  }
  return value;
}

Extended ExtendedSampler::finite(int biased_exponent) {
  const int exponent = std::clamp(biased_exponent, 0, Extended::kMaxExponent - 1);
  std::uint64_t significand_bits = significand();
  // Denormals lack the integer bit; a few pseudo-denormals keep it.
  if (exponent != 0) {
    significand_bits |= kIntegerBit;
  } else if (between(0, 7) != 0) {
    significand_bits &= ~kIntegerBit;
  }
  const std::uint16_t sign = between(0, 1) == 0 ? 0 : 0x8000;
  return {significand_bits, static_cast<std::uint16_t>(sign | exponent)};
}

Extended ExtendedSampler::any() {
  switch (between(0, 15)) {
    case 0:
      return edges_[static_cast<std::size_t>(between(0, static_cast<int>(edges_.size()) - 1))];
    case 1:  // any encoding at all
      return {bits(), static_cast<std::uint16_t>(bits())};
    case 2:  // the whole range
      return finite(between(0, Extended::kMaxExponent - 1));
    case 3:  // around the denormals
      return finite(between(0, 70));
    case 4:  // around the largest values
      return finite(between(Extended::kMaxExponent - 70, Extended::kMaxExponent - 1));
    case 5:  // around the single range's ends
      return finite(biased(between(-160, -120)));
    case 6:
      return finite(biased(between(120, 130)));
    default:  // ordinary magnitudes
      return finite(biased(between(-80, 80)));
  }
}

Extended ExtendedSampler::near(Extended a) {
  const int exponent = std::max(a.biased_exponent(), 1);
  if (between(0, 3) == 0) {
    // The same significand bits moved by a little: exact cancellation and ties.
    Extended b = finite(exponent + between(-2, 2));
    b.significand = a.significand ^ (significand() >> between(0, 63));
    if (b.biased_exponent() != 0) b.significand |= kIntegerBit;
    return b;
  }
  return finite(exponent + between(-70, 70));
}

}  // namespace counttab::extended
