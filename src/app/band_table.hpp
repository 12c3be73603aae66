#pragma once

#include "app/named_values.hpp"
#include "app/run_parts.hpp"

namespace counttab::app {

// Appends the seven lines of one band table to the listing: the split counts
// of the four band limits, the step counts of the low and high frequency, the
// band marker and the end mark. Each line's values are computed completely
// before its first item is written.
void write_band_table(const RunParts& run, const NamedValues& values);

}  // namespace counttab::app
