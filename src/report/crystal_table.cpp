#include "report/crystal_table.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "app/band_counts.hpp"
#include "numeric/number_text.hpp"
#include "numeric/stopping_fault_exit.hpp"
#include "process/failure_message.hpp"
#include "report/report_rows.hpp"

namespace counttab::report {
namespace {

constexpr std::size_t kBands = 2;
constexpr std::size_t kValuesPerBand = 6;
constexpr std::size_t kRunValues = 1 + kBands * kValuesPerBand;

app::BandValues band_values(const RunRecord& record, std::size_t band) {
  const EnteredValue* values = &record.entries[1 + band * kValuesPerBand];
  return {values[0].stored, values[1].stored, values[2].stored,
          values[3].stored, values[4].stored, values[5].stored};
}

CrystalFigures figures_of(const Report& report) {
  CrystalFigures figures;
  double magnitudes = 0;
  std::size_t errors = 0;
  bool any_none = false;
  std::optional<double> worst_magnitude;
  const auto take_worst = [&](const ReportRow& row) {
    figures.worst_ppm = row.error_ppm;
    figures.worst_line = row.listing_line;
    figures.worst_value = row.value_name;
  };
  for (const ReportSection& section : report.sections) {
    for (const ReportRow& row : section.rows) {
      // A count that gives no frequency is worse than any error; the first stays.
      if (!row.error_ppm) {
        if (!any_none) take_worst(row);
        any_none = true;
        continue;
      }
      const double magnitude = std::fabs(*row.error_ppm);
      magnitudes += magnitude;
      ++errors;
      if (!any_none && (!worst_magnitude || magnitude > *worst_magnitude)) {
        take_worst(row);
        worst_magnitude = magnitude;
      }
    }
  }
  if (!any_none && errors > 0) figures.mean_ppm = magnitudes / static_cast<double>(errors);
  figures.notes = report.note_count();
  return figures;
}

// Each crystal's figures from the listing's counts, computed afresh.
class CrystalRows {
 public:
  CrystalRows(const RunRecord& record, numeric::Arithmetic& arithmetic)
      : crystal_record_{.entries = record.entries, .count_lines = {}},
        band_values_{band_values(record, 0), band_values(record, 1)},
        arithmetic_(arithmetic),
        faults_(arithmetic.pending_fault()) {
    crystal_record_.count_lines.reserve(kBands * app::kCountLinesPerBand);
  }

  CrystalRow row(float crystal_hz, bool typed) {
    // One record for every crystal: only its crystal and counts change.
    crystal_record_.entries.front().stored = crystal_hz;
    crystal_record_.count_lines.clear();
    try {
      for (const app::BandValues& values : band_values_) {
        for (std::size_t line = 0; line < app::kCountLinesPerBand; ++line) {
          crystal_record_.count_lines.push_back(
              app::band_count_line(arithmetic_, faults_, crystal_hz, values, line));
        }
      }
    } catch (const numeric::StatementFault& stop) {
      std::string message = process::failure_message(stop.fault, stop.position);
      message.erase(message.find_last_not_of(' ') + 1);
      return {crystal_hz, typed, CrystalFault{stop.fault, stop.position, std::move(message)}};
    }
    return {crystal_hz, typed, figures_of(make_report(crystal_record_, item_text_))};
  }

 private:
  RunRecord crystal_record_;
  std::array<app::BandValues, kBands> band_values_;
  numeric::Arithmetic& arithmetic_;
  numeric::StoppingFaultExit faults_;
  // Counts that were stored without a fault are finite, and have a text.
  ItemText item_text_ = [](float count) {
    return std::string(numeric::number_item_text(extended::load_single(count)).value().view());
  };
};

// Smaller ranks first: figures by the worst magnitude, then none, then faults.
auto rank_key(const CrystalRow& row) {
  constexpr int kFigures = 0;
  constexpr int kNoFrequency = 1;
  constexpr int kFault = 2;
  const auto* figures = std::get_if<CrystalFigures>(&row.outcome);
  if (figures == nullptr) return std::tuple(kFault, 0.0, row.crystal_hz);
  if (!figures->worst_ppm) return std::tuple(kNoFrequency, 0.0, row.crystal_hz);
  return std::tuple(kFigures, std::fabs(*figures->worst_ppm), row.crystal_hz);
}

}  // namespace

std::vector<CrystalRow> crystal_table(const RunRecord& record, std::span<const float> crystals,
                                      numeric::Arithmetic& arithmetic) {
  if (record.entries.size() < kRunValues) return {};
  CrystalRows rows_of(record, arithmetic);
  const float typed_hz = record.entries.front().stored;
  // Each crystal once, the typed one as such: the ranking below decides the
  // order whatever the list's, as no two rows have the same crystal.
  std::vector<float> listed(crystals.begin(), crystals.end());
  std::sort(listed.begin(), listed.end());
  listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
  std::vector<CrystalRow> rows;
  rows.reserve(listed.size() + 1);
  rows.push_back(rows_of.row(typed_hz, true));
  for (const float crystal_hz : listed) {
    if (crystal_hz != typed_hz) rows.push_back(rows_of.row(crystal_hz, false));
  }
  std::sort(rows.begin(), rows.end(),
            [](const CrystalRow& a, const CrystalRow& b) { return rank_key(a) < rank_key(b); });
  return rows;
}

}  // namespace counttab::report
