#include "app/band_table.hpp"

#include <array>
#include <cstddef>

#include "app/count_values.hpp"
#include "app/listing_lines.hpp"
#include "app/positions.hpp"

namespace counttab::app {

void write_band_table(const RunParts& run, const NamedValues& values) {
  const BandValues& band = values.band;
  const std::array limits{band.low_lo_hz, band.low_hi_hz, band.high_lo_hz, band.high_hi_hz};
  for (std::size_t i = 0; i < limits.size(); ++i) {
    const SplitCount split = split_count(run.arithmetic, run.faults, kCycleCountPositions[i],
                                         values.crystal_hz, limits[i]);
    run.observer.counts_computed(split.high_part, split.low_part);
    write_number_line(run, split.high_part, split.low_part, kNumberLinePositions[i]);
  }
  const float low_step = step_count(run.arithmetic, run.faults, kStepCountPositions[0],
                                    values.crystal_hz, band.low_hz);
  const float high_step = step_count(run.arithmetic, run.faults, kStepCountPositions[1],
                                     values.crystal_hz, band.high_hz);
  run.observer.counts_computed(low_step, high_step);
  write_number_line(run, low_step, high_step, kNumberLinePositions[4]);
  write_number_line(run, values.band_marker.first, values.band_marker.second,
                    kNumberLinePositions[5]);
  write_end_mark_line(run, kEndMarkLinePositions);
}

}  // namespace counttab::app
