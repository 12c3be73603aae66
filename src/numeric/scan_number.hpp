#pragma once

#include <cstddef>
#include <string_view>

#include "extended/extended.hpp"

namespace counttab::numeric {

struct ScannedNumber {
  extended::Extended value;  // +0 when malformed
  bool malformed = false;
  // Bytes consumed: the number's text, or for a malformed number the bytes
  // read before the scan gave up.
  std::size_t length = 0;
};

// Scans one number from the start of `text`: the decimal form (sign, up to 18
// mantissa digits with one optional point, exponent after E or D) or the radix
// form after "&". The number ends at the first byte that cannot continue it.
// Any byte string is accepted; the scan never reads past the end of `text`.
ScannedNumber scan_number(std::string_view text);

// The text after its leading blanks: space, tab and line feed.
std::string_view skip_leading_blanks(std::string_view text);

}  // namespace counttab::numeric
