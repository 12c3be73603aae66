#pragma once

#include <string_view>

#include "app/positions.hpp"
#include "app/run_parts.hpp"

namespace counttab::app {

// Every line of the listing: this prefix, its items separated by commas, and
// the line end.
inline constexpr std::string_view kListingLinePrefix = "         db     ";
inline constexpr char kListingItemSeparator = ',';

// A listing line of two numbers: the "db" prefix, the first number, ",", the
// second number, the line end. Every item is converted just before it is
// written, so a number without a text (NaN, infinity: fault 6) ends the run
// with the line's earlier items already in the file.
void write_number_line(const RunParts& run, float first, float second,
                       const NumberLinePositions& positions);

// The line that ends a band table: the prefix and "0,0,0,0".
void write_end_mark_line(const RunParts& run, const EndMarkLinePositions& positions);

}  // namespace counttab::app
