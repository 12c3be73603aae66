#include "report/report_rows.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "app/band_counts.hpp"
#include "app/count_values.hpp"

namespace counttab::report {
namespace {

constexpr std::size_t kValuesPerBand = 6;
constexpr std::size_t kSplitCountsPerBand = 4;
constexpr int kLinesPerTable = 7;
constexpr std::array<std::string_view, kValuesPerBand> kValueNames{"low lo",  "low hi", "high lo",
                                                                   "high hi", "low",    "high"};

// The range db takes as a byte: unsigned 0..255 or signed -128..-1.
constexpr float kByteMax = 255;
constexpr float kByteMin = -128;

std::string without_blanks(std::string_view item) {
  const std::size_t first = item.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(item.substr(first, item.find_last_not_of(' ') + 1 - first));
}

std::optional<ByteProblem> byte_problem(float count, std::string_view item, bool is_low_part) {
  if (item.find('E') != std::string_view::npos) return ByteProblem::kENotation;
  if (item.find('.') != std::string_view::npos) return ByteProblem::kPoint;
  if (count > kByteMax) {
    return is_low_part && count == float{app::kSplitBase} ? ByteProblem::kRemainder256
                                                          : ByteProblem::kAbove255;
  }
  if (count < kByteMin) return ByteProblem::kBelowMinus128;
  return std::nullopt;
}

void check_item(ReportRow& row, std::string_view part, float count, const std::string& item,
                bool is_low_part = false) {
  if (const auto problem = byte_problem(count, item, is_low_part)) {
    row.notes.push_back({part, without_blanks(item), *problem});
  }
}

// The frequency a count stands for, and its error against the value asked.
void set_frequency(ReportRow& row, double divisor, double crystal_hz, double per_count) {
  if (divisor <= 0) return;
  const double frequency = crystal_hz / (per_count * divisor);
  const double asked = row.value.stored;
  row.frequency_hz = frequency;
  row.error_ppm = (frequency - asked) / asked * 1e6;
}

ReportRow split_row(int line, std::string_view name, const EnteredValue& value,
                    const CountLine& counts, float crystal_hz, const ItemText& item_text) {
  ReportRow row{.listing_line = line, .value_name = name, .value = value};
  const std::string high = item_text(counts.first);
  const std::string low = item_text(counts.second);
  row.listing_items = high + "," + low;
  const double whole = double{counts.first} * double{app::kSplitBase} + counts.second;
  row.whole_count = whole;
  set_frequency(row, whole, crystal_hz, app::kCyclesPerCount);
  check_item(row, "high part", counts.first, high);
  check_item(row, "low part", counts.second, low, true);
  return row;
}

ReportRow step_row(int line, std::string_view name, const EnteredValue& value, float count,
                   float crystal_hz, const ItemText& item_text) {
  ReportRow row{.listing_line = line, .value_name = name, .value = value};
  row.listing_items = item_text(count);
  set_frequency(row, double{count} + app::kStepOffset, crystal_hz, app::kStepDivisor);
  check_item(row, "step count", count, row.listing_items);
  return row;
}

}  // namespace

std::size_t Report::note_count() const {
  std::size_t count = 0;
  for (const ReportSection& section : sections) {
    for (const ReportRow& row : section.rows) count += row.notes.size();
  }
  return count;
}

Report make_report(const RunRecord& record, const ItemText& item_text) {
  Report report;
  if (record.entries.empty()) return report;
  report.crystal = record.entries.front();
  const float crystal_hz = report.crystal.stored;
  const std::size_t bands = std::min((record.entries.size() - 1) / kValuesPerBand,
                                     record.count_lines.size() / app::kCountLinesPerBand);
  report.sections.reserve(bands);
  for (std::size_t band = 0; band < bands; ++band) {
    const EnteredValue* values = &record.entries[1 + band * kValuesPerBand];
    const CountLine* lines = &record.count_lines[band * app::kCountLinesPerBand];
    const int first_line = static_cast<int>(band) * kLinesPerTable + 1;
    ReportSection section{.band = static_cast<int>(band) + 1,
                          .first_listing_line = first_line,
                          .last_listing_line = first_line + kLinesPerTable - 1};
    section.rows.reserve(kValuesPerBand);
    for (std::size_t i = 0; i < kSplitCountsPerBand; ++i) {
      section.rows.push_back(split_row(first_line + static_cast<int>(i), kValueNames[i], values[i],
                                       lines[i], crystal_hz, item_text));
    }
    const int step_line = first_line + static_cast<int>(kSplitCountsPerBand);
    const CountLine& steps = lines[kSplitCountsPerBand];
    section.rows.push_back(
        step_row(step_line, kValueNames[4], values[4], steps.first, crystal_hz, item_text));
    section.rows.push_back(
        step_row(step_line, kValueNames[5], values[5], steps.second, crystal_hz, item_text));
    report.sections.push_back(std::move(section));
  }
  return report;
}

}  // namespace counttab::report
