/*
 * Writes one band table to the listing: five lines of counts computed by band_count_line and
 * passed to the observer, then the band marker line and the end mark, each line with its own
 * position numbers.
 */
#include "app/band_table.hpp"

#include <cstddef>

#include "app/band_counts.hpp"
#include "app/listing_lines.hpp"
#include "app/positions.hpp"

namespace counttab::app {

void write_band_table(const RunParts& run, const NamedValues& values) {
  for (std::size_t line = 0; line < kCountLinesPerBand; ++line) {
    const CountLine counts =
        band_count_line(run.arithmetic, run.faults, values.crystal_hz, values.band, line);
    run.observer.counts_computed(counts.first, counts.second);
    write_number_line(run, counts.first, counts.second, kNumberLinePositions[line]);
  }
  // The marker line uses the sixth position set, index kCountLinesPerBand (5), after the count
  // lines at indexes 0 to 4.
  write_number_line(run, values.band_marker.first, values.band_marker.second,
                    kNumberLinePositions[kCountLinesPerBand]);
  write_end_mark_line(run, kEndMarkLinePositions);
}

}  // namespace counttab::app
