#include "app/band_counts.hpp"

#include <array>

#include "app/count_values.hpp"
#include "app/positions.hpp"

namespace counttab::app {

CountLine band_count_line(numeric::Arithmetic& arithmetic, numeric::FaultExit& faults,
                          float crystal_hz, const BandValues& band, std::size_t line) {
  const std::array limits{band.low_lo_hz, band.low_hi_hz, band.high_lo_hz, band.high_hi_hz};
  if (line < limits.size()) {
    const SplitCount split =
        split_count(arithmetic, faults, kCycleCountPositions[line], crystal_hz, limits[line]);
    return {split.high_part, split.low_part};
  }
  const float low_step =
      step_count(arithmetic, faults, kStepCountPositions[0], crystal_hz, band.low_hz);
  const float high_step =
      step_count(arithmetic, faults, kStepCountPositions[1], crystal_hz, band.high_hz);
  return {low_step, high_step};
}

}  // namespace counttab::app
