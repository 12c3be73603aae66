#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "extended/extended.hpp"
#include "numeric/arithmetic.hpp"
#include "numeric/number_text.hpp"

namespace counttab::fuzz {

// Each check returns nullptr when its property holds, else what went wrong.
// The fuzzers, the exhaustive test and the regression replay share them.

// Any bytes scan within their bounds to a finite value; a malformed number is
// +0; a number's value depends on its own bytes only.
const char* scan_number_failure(std::string_view text);

// What makes the number texts: number_item_text, or the same through one
// digit path.
using NumberTextMaker = std::optional<numeric::NumberText> (*)(extended::Extended value);

// A finite single's number text has 3 to 24 characters and scans back, once
// stored, to the same single (negative zero to +0); NaN and infinities have no text.
const char* number_text_round_trip_failure(numeric::Arithmetic& arithmetic,
                                           std::uint32_t single_bits,
                                           NumberTextMaker make_text = numeric::number_item_text);

}  // namespace counttab::fuzz
