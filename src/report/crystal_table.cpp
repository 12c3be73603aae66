/*
 * Ranks crystals by how well the counts the listing computes with each fit a run's twelve band
 * values. rank_crystals takes the typed crystal from the record's first entry, removes duplicates
 * from the list, and asks CrystalRows::row for each crystal. row runs app::band_count_line over
 * both bands in the run's arithmetic; a StatementFault becomes a fault row, and otherwise
 * figures_of reduces band_row_figures to a worst and a mean error. Rows are sorted by rank_key and
 * kept compact as RankedRow until whole() expands one, as crystal_table does for every row.
 */
#include "report/crystal_table.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "app/band_counts.hpp"
#include "numeric/stopping_fault_exit.hpp"
#include "process/failure_message.hpp"
#include "report/report_rows.hpp"

namespace counttab::report {
namespace {

constexpr std::size_t kBands = 2;
// The crystal first, then six values per band: 1 + 2 * 6 = 13 entries.
constexpr std::size_t kRunValues = 1 + kBands * kValuesPerBand;
constexpr std::size_t kCountLines = kBands * app::kCountLinesPerBand;

app::BandValues band_values(const RunRecord& record, std::size_t band) {
  // Entry 0 is the crystal, so band 0 starts at entry 1 and band 1 at entry 1 + 6 = 7.
  const EnteredValue* values = &record.entries[1 + band * kValuesPerBand];
  return {values[0].stored, values[1].stored, values[2].stored,
          values[3].stored, values[4].stored, values[5].stored};
}

// Each crystal's figures from the listing's counts, computed afresh.
class CrystalRows {
 public:
  CrystalRows(const RunRecord& record, numeric::Arithmetic& arithmetic)
      : record_(record),
        band_values_{band_values(record, 0), band_values(record, 1)},
        arithmetic_(arithmetic),
        faults_(arithmetic.pending_fault()) {}

  RankedRow row(float crystal_hz, bool typed) {
    // Band 0's count lines come first, then band 1's, each at band * kCountLinesPerBand + line.
    std::array<CountLine, kCountLines> lines;
    try {
      for (std::size_t band = 0; band < kBands; ++band) {
        for (std::size_t line = 0; line < app::kCountLinesPerBand; ++line) {
          lines[band * app::kCountLinesPerBand + line] =
              app::band_count_line(arithmetic_, faults_, crystal_hz, band_values_[band], line);
        }
      }
    } catch (const numeric::StatementFault& stop) {
      // The fault number and position travel in the two doubles; whole() casts them back to
      // recover the fault and the position.
      return {
          .worst_ppm_or_fault = static_cast<double>(stop.fault),
          .mean_ppm_or_position = static_cast<double>(static_cast<std::uint32_t>(stop.position)),
          .crystal_hz = crystal_hz,
          .outcome = RankedRow::Outcome::kFault,
          .typed = typed};
    }
    return figures_of(crystal_hz, typed, lines);
  }

 private:
  RankedRow figures_of(float crystal_hz, bool typed,
                       const std::array<CountLine, kCountLines>& lines) const {
    RankedRow figures{.crystal_hz = crystal_hz, .typed = typed};
    double magnitudes = 0;
    std::size_t errors = 0;
    bool any_none = false;
    std::optional<double> worst_magnitude;
    std::size_t notes = 0;
    for (std::size_t band = 0; band < kBands; ++band) {
      const auto rows = band_row_figures(
          std::span(record_.entries).subspan(1 + band * kValuesPerBand).first<kValuesPerBand>(),
          std::span(lines).subspan(band * app::kCountLinesPerBand).first<app::kCountLinesPerBand>(),
          crystal_hz);
      for (std::size_t place = 0; place < kValuesPerBand; ++place) {
        const RowFigures& row = rows[place];
        const auto row_number = static_cast<std::uint8_t>(band * kValuesPerBand + place);
        notes += row.notes;
        // A count that gives no frequency is worse than any error; the first stays.
        if (!row.error_ppm) {
          if (!any_none) figures.worst_row = row_number;
          any_none = true;
          continue;
        }
        const double magnitude = std::fabs(*row.error_ppm);
        magnitudes += magnitude;
        ++errors;
        // Once a row without a frequency is seen, worst_row stays on it; before that, the strict
        // ">" keeps the earliest of equal magnitudes.
        if (!any_none && (!worst_magnitude || magnitude > *worst_magnitude)) {
          figures.worst_row = row_number;
          figures.worst_ppm_or_fault = *row.error_ppm;
          worst_magnitude = magnitude;
        }
      }
    }
    // Twelve rows: without a count that gives no frequency, there are errors.
    if (any_none) {
      figures.outcome = RankedRow::Outcome::kNoFrequency;
      // A magnitude recorded before the first missing count is dropped, and whole() reads neither
      // double for this outcome.
      figures.worst_ppm_or_fault = 0;
    } else {
      // For example, magnitudes summing to 30 over the twelve rows give a mean of 2.5.
      figures.mean_ppm_or_position = magnitudes / static_cast<double>(errors);
    }
    figures.notes = static_cast<std::uint8_t>(notes);
    return figures;
  }

  const RunRecord& record_;
  std::array<app::BandValues, kBands> band_values_;
  numeric::Arithmetic& arithmetic_;
  numeric::StoppingFaultExit faults_;
};

// Smaller ranks first: figures by the worst magnitude, then none, then faults.
auto rank_key(const RankedRow& row) {
  const auto outcome = static_cast<int>(row.outcome);
  // Only figure rows compare by magnitude, so +5 ppm ranks before -7 ppm. The other outcomes
  // compare by outcome, then by crystal.
  const double magnitude =
      row.outcome == RankedRow::Outcome::kFigures ? std::fabs(row.worst_ppm_or_fault) : 0.0;
  return std::tuple(outcome, magnitude, row.crystal_hz);
}

// Each listed crystal once, ascending, without the typed one.
std::vector<float> other_crystals(std::span<const float> crystals, float typed_hz) {
  std::vector<float> listed(crystals.begin(), crystals.end());
  std::sort(listed.begin(), listed.end());
  // std::unique drops only adjacent repeats, so the sort must come first.
  listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
  // The typed crystal is removed here because it gets its own row, marked typed.
  listed.erase(std::remove(listed.begin(), listed.end(), typed_hz), listed.end());
  return listed;
}

}  // namespace

CrystalRow RankedRow::whole() const {
  if (outcome == Outcome::kFault) {
    // These casts undo the ones row() made when it stored the fault.
    const auto fault = static_cast<std::uint16_t>(worst_ppm_or_fault);
    const auto position =
        numeric::ProgramPosition{static_cast<std::uint32_t>(mean_ppm_or_position)};
    std::string message = process::failure_message(fault, position);
    // Blanks at the end of the failure message are trimmed.
    message.erase(message.find_last_not_of(' ') + 1);
    return {crystal_hz, typed, CrystalFault{fault, position, std::move(message)}};
  }
  CrystalFigures figures{
      .worst_ppm = std::nullopt,
      .worst_line = row_listing_line(worst_row / kValuesPerBand, worst_row % kValuesPerBand),
      .worst_value = row_value_name(worst_row % kValuesPerBand),
      .mean_ppm = std::nullopt,
      .notes = notes};
  // For kNoFrequency, worst_ppm and mean_ppm stay none.
  if (outcome == Outcome::kFigures) {
    figures.worst_ppm = worst_ppm_or_fault;
    figures.mean_ppm = mean_ppm_or_position;
  }
  return {crystal_hz, typed, figures};
}

std::vector<RankedRow> rank_crystals(const RunRecord& record, std::span<const float> crystals,
                                     numeric::Arithmetic& arithmetic) {
  // A record with fewer than thirteen entries is an incomplete run and gets no rows.
  if (record.entries.size() < kRunValues) return {};
  CrystalRows rows_of(record, arithmetic);
  const float typed_hz = record.entries.front().stored;
  std::vector<RankedRow> rows;
  {
    // The ranking below decides the order whatever the list's, as no two
    // rows have the same crystal.
    const std::vector<float> listed = other_crystals(crystals, typed_hz);
    // One more slot than the list, for the typed crystal's row.
    rows.reserve(listed.size() + 1);
    rows.push_back(rows_of.row(typed_hz, true));
    for (const float crystal_hz : listed) rows.push_back(rows_of.row(crystal_hz, false));
  }
  std::sort(rows.begin(), rows.end(),
            [](const RankedRow& a, const RankedRow& b) { return rank_key(a) < rank_key(b); });
  return rows;
}

std::vector<CrystalRow> crystal_table(const RunRecord& record, std::span<const float> crystals,
                                      numeric::Arithmetic& arithmetic) {
  // Ranking happens on the compact rows first; each is expanded only afterwards.
  const std::vector<RankedRow> ranked = rank_crystals(record, crystals, arithmetic);
  std::vector<CrystalRow> rows;
  rows.reserve(ranked.size());
  for (const RankedRow& row : ranked) rows.push_back(row.whole());
  return rows;
}

}  // namespace counttab::report
