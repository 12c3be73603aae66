#pragma once

#include <cstddef>

#include "app/named_values.hpp"
#include "numeric/arithmetic.hpp"
#include "numeric/fault_exit.hpp"

namespace counttab::app {

// The lines of a band table that hold counts: the four split counts of the
// band limits, then the line of the two step counts.
inline constexpr std::size_t kCountLinesPerBand = 5;

// The two counts of one table line, in the listing's order.
struct CountLine {
  float first = 0.0F;
  float second = 0.0F;
};

// Computes the counts of count line `line` (0 to 4) of a band table, with
// the statements and position numbers of the listing; a fault ends its
// statement through `faults`. The listing and the crystal table both take
// their counts from here, so that the table's counts are the listing's.
CountLine band_count_line(numeric::Arithmetic& arithmetic, numeric::FaultExit& faults,
                          float crystal_hz, const BandValues& band, std::size_t line);

}  // namespace counttab::app
