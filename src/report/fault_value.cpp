#include "report/fault_value.hpp"

#include <algorithm>
#include <iterator>
#include <span>

#include "app/positions.hpp"
#include "report/report_rows.hpp"

namespace counttab::report {
namespace {

// The place of `position` in `positions`, if it is one of them.
std::optional<std::size_t> place_in(std::span<const numeric::ProgramPosition> positions,
                                    numeric::ProgramPosition position) {
  const auto found = std::find(positions.begin(), positions.end(), position);
  if (found == positions.end()) return std::nullopt;
  return static_cast<std::size_t>(std::distance(positions.begin(), found));
}

}  // namespace

std::optional<std::size_t> fault_value(numeric::ProgramPosition position,
                                       std::size_t values_taken) {
  // A store fails before its value is taken: the next value is the one.
  if (position == app::kCrystalStorePosition || place_in(app::kBandStorePositions, position)) {
    return values_taken;
  }
  // A band's counts come once its six values are taken, after the crystal.
  if (values_taken < 1 + kValuesPerBand) return std::nullopt;
  const std::size_t band_start = values_taken - kValuesPerBand;
  if (const auto cycle = place_in(app::kCycleCountPositions, position)) return band_start + *cycle;
  if (const auto step = place_in(app::kStepCountPositions, position)) {
    return band_start + app::kCycleCountPositions.size() + *step;
  }
  return std::nullopt;
}

}  // namespace counttab::report
