#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "numeric/arithmetic.hpp"
#include "numeric/fault_exit.hpp"
#include "report/run_record.hpp"

namespace counttab::report {

// What a crystal's counts give for the twelve band values of a run.
struct CrystalFigures {
  // The error of largest magnitude, signed; none when a count gives no
  // frequency at all (its divisor zero or negative), which is worse than any.
  std::optional<double> worst_ppm;
  // The count it comes from: its listing line and value name.
  int worst_line = 0;
  std::string_view worst_value;
  // The mean magnitude of the twelve errors; none when one of them is.
  std::optional<double> mean_ppm;
  // The listing items db will not take as a byte.
  std::size_t notes = 0;
};

// A fault of the listing's arithmetic with this crystal, as a run would end.
struct CrystalFault {
  std::uint16_t fault = 0;
  numeric::ProgramPosition position{};
  std::string message;  // the failure message, "Error 6  at pgm-ctr: 270"
};

struct CrystalRow {
  float crystal_hz = 0.0F;
  bool typed = false;  // the run's own crystal
  std::variant<CrystalFigures, CrystalFault> outcome;
};

// A row of the table in 24 bytes rather than as a CrystalRow, so that the
// table of a list of a million crystals stays small.
struct RankedRow {
  enum class Outcome : std::uint8_t { kFigures, kNoFrequency, kFault };
  // Figures: the worst error and the mean magnitude; a fault: its number and
  // its position, which a double holds exactly. Neither with no frequency.
  double worst_ppm_or_fault = 0;
  double mean_ppm_or_position = 0;
  float crystal_hz = 0;
  Outcome outcome = Outcome::kFigures;
  bool typed = false;
  std::uint8_t worst_row = 0;  // of the twelve rows of a report, from 0
  std::uint8_t notes = 0;

  CrystalRow whole() const;
};

// A row for the run's crystal and for each listed crystal (a crystal listed
// twice, or the typed one listed, has one row), ranked: by the magnitude of
// the worst error, a row whose worst error is none after those, faults last,
// and between equals by crystal. Each crystal's counts come from the
// listing's own count computation in `arithmetic`, the run's; frequencies,
// errors and notes are the report's. `record` is that of a complete run;
// without its thirteen values there are no rows.
std::vector<RankedRow> rank_crystals(const RunRecord& record, std::span<const float> crystals,
                                     numeric::Arithmetic& arithmetic);

// The same rows, each whole.
std::vector<CrystalRow> crystal_table(const RunRecord& record, std::span<const float> crystals,
                                      numeric::Arithmetic& arithmetic);

}  // namespace counttab::report
