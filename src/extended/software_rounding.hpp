#pragma once

#include "extended/wide_integer.hpp"

namespace counttab::extended {

// A binary value significand * 2^exponent.
struct Scaled {
  Wide significand = 0;
  int exponent = 0;
};

// Rounds a non-zero value to `bits` significant bits, to nearest with ties to
// even, without letting the exponent of the last kept bit fall below
// `min_exponent`: below the normal range precision is lost gradually, as IEEE
// underflow does it. The result has fewer than `bits` significant bits only
// at `min_exponent`; an exponent beyond the format's range is the caller's to
// judge.
inline Scaled round_to_nearest_even(Scaled x, int bits, int min_exponent) {
  int shift = bit_width(x.significand) - bits;
  if (x.exponent + shift < min_exponent) shift = min_exponent - x.exponent;
  if (shift <= 0) return {x.significand << -shift, x.exponent + shift};

  Wide kept = 0;
  bool round_up = false;
  if (shift < 128) {
    kept = x.significand >> shift;
    // The bits given up, moved to the top: half of the last kept bit is the top bit alone.
    const Wide rest = x.significand << (128 - shift);
    const Wide half = Wide{1} << 127;
    round_up = rest > half || (rest == half && (kept & 1) != 0);
  } else {
    // Everything lies below the last kept bit: only more than half of it rounds up.
    round_up = shift == 128 && x.significand > (Wide{1} << 127);
  }
  kept += round_up;
  int exponent = x.exponent + shift;
  if (kept >> bits != 0) {  // rounded up to the next power of two
    kept >>= 1;
    ++exponent;
  }
  return {kept, exponent};
}

}  // namespace counttab::extended
