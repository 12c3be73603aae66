/*
 * Turns a RunRecord into report rows. For each complete band, four split counts (high part times
 * kSplitBase plus low part) and two step counts are set beside the values they came from, together
 * with the frequency each gives, its error in ppm against the stored value, and notes on items db
 * would refuse as a byte. band_row_figures works out the same error and the same note count
 * without building any text, for the crystal table; both paths go through frequency_of and
 * byte_problem, so their figures agree. Item texts come from an ItemText, which the one-argument
 * make_report fills with the program's own number text.
 */
#include "report/report_rows.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/count_values.hpp"
#include "numeric/number_text.hpp"

namespace counttab::report {
namespace {

constexpr std::size_t kSplitCountsPerBand = 4;
constexpr int kLinesPerTable = 7;
constexpr std::array<std::string_view, kValuesPerBand> kValueNames{"low lo",  "low hi", "high lo",
                                                                   "high hi", "low",    "high"};

// The range db takes as a byte: unsigned 0..255 or signed -128..-1.
constexpr float kByteMax = 255;
constexpr float kByteMin = -128;

// Trims only the leading and trailing blanks, so " 12 " gives "12"; an item that is empty or all
// blanks gives an empty string.
std::string without_blanks(std::string_view item) {
  const std::size_t first = item.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(item.substr(first, item.find_last_not_of(' ') + 1 - first));
}

// The checks run in order and give one problem at most: an item with an E is reported as
// E-notation, and one with a point as such, before its range is looked at. Above 255, only a low
// part exactly equal to kSplitBase counts as the uncarried remainder.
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

// The note's item is trimmed of its blanks; is_low_part is true only for the low half of a split
// count.
void check_item(ReportRow& row, std::string_view part, float count, const std::string& item,
                bool is_low_part = false) {
  if (const auto problem = byte_problem(count, item, is_low_part)) {
    row.notes.push_back({part, without_blanks(item), *problem});
  }
}

// 0 or 1: whether db refuses a count item, as check_item finds it.
std::size_t item_notes(float count, bool is_low_part = false) {
  // A whole number from -128 to 255 is written in plain digits, and db takes
  // it: its text need not be made.
  if (count >= kByteMin && count <= kByteMax && std::trunc(count) == count) return 0;
  // Counts that were stored without a fault are finite, and have a text.
  const numeric::NumberText item = numeric::number_item_text(extended::load_single(count)).value();
  // This is the same test check_item makes on the same text, so the note count matches the notes
  // the one-argument make_report adds.
  return byte_problem(count, item.view(), is_low_part) ? 1 : 0;
}

// The frequency a count stands for, and its error against the value asked;
// none when the count's divisor is zero or negative.
struct Frequency {
  double hz = 0;
  double error_ppm = 0;
};

std::optional<Frequency> frequency_of(double divisor, double crystal_hz, double per_count,
                                      double asked) {
  // A zero or negative divisor gives no frequency, so there is no division by zero and no negative
  // frequency.
  if (divisor <= 0) return std::nullopt;
  const double frequency = crystal_hz / (per_count * divisor);
  // The error is relative, in millionths: 1000.5 Hz against 1000 Hz asked gives 0.5 / 1000 * 1e6 =
  // 500 ppm.
  return Frequency{frequency, (frequency - asked) / asked * 1e6};
}

// Worked in double, so the sum is exact: high 3 and low 232 give 3 * 256 + 232 = 1000 when
// kSplitBase is 256.
double split_divisor(const CountLine& counts) {
  return double{counts.first} * double{app::kSplitBase} + counts.second;
}

std::optional<Frequency> split_frequency(const CountLine& counts, float crystal_hz, float asked) {
  return frequency_of(split_divisor(counts), crystal_hz, app::kCyclesPerCount, asked);
}

// A step count has its own divisor, count plus kStepOffset, and its own factor, kStepDivisor, in
// place of kCyclesPerCount.
std::optional<Frequency> step_frequency(float count, float crystal_hz, float asked) {
  return frequency_of(double{count} + app::kStepOffset, crystal_hz, app::kStepDivisor, asked);
}

// Without a frequency, both fields stay empty; whole_count is set apart from this.
void set_frequency(ReportRow& row, const std::optional<Frequency>& frequency) {
  if (!frequency) return;
  row.frequency_hz = frequency->hz;
  row.error_ppm = frequency->error_ppm;
}

// The items are made first, and the checks read those texts, so E-notation and point notes depend
// on the ItemText passed in.
ReportRow split_row(int line, std::string_view name, const EnteredValue& value,
                    const CountLine& counts, float crystal_hz, const ItemText& item_text) {
  ReportRow row{.listing_line = line, .value_name = name, .value = value};
  row.listing_items = {item_text(counts.first), item_text(counts.second)};
  row.whole_count = split_divisor(counts);
  set_frequency(row, split_frequency(counts, crystal_hz, value.stored));
  check_item(row, "high part", counts.first, row.listing_items[0]);
  check_item(row, "low part", counts.second, row.listing_items[1], true);
  return row;
}

// A step row sets no whole_count, so it stays empty.
ReportRow step_row(int line, std::string_view name, const EnteredValue& value, float count,
                   float crystal_hz, const ItemText& item_text) {
  ReportRow row{.listing_line = line, .value_name = name, .value = value};
  row.listing_items = {item_text(count)};
  set_frequency(row, step_frequency(count, crystal_hz, value.stored));
  check_item(row, "step count", count, row.listing_items[0]);
  return row;
}

std::optional<double> error_of(const std::optional<Frequency>& frequency) {
  if (!frequency) return std::nullopt;
  return frequency->error_ppm;
}

}  // namespace

int row_listing_line(std::size_t band, std::size_t place) {
  return static_cast<int>(band) * kLinesPerTable + 1 +
         static_cast<int>(std::min(place, kSplitCountsPerBand));
}

// at throws std::out_of_range for a place above 5.
std::string_view row_value_name(std::size_t place) {
  return kValueNames.at(place);
}

// The rows keep make_report's order, with places 4 and 5 taken from the first and second step
// counts of the fifth count line.
std::array<RowFigures, kValuesPerBand> band_row_figures(
    std::span<const EnteredValue, kValuesPerBand> values,
    std::span<const CountLine, app::kCountLinesPerBand> lines, float crystal_hz) {
  std::array<RowFigures, kValuesPerBand> rows;
  for (std::size_t i = 0; i < kSplitCountsPerBand; ++i) {
    const CountLine& counts = lines[i];
    rows[i] = {error_of(split_frequency(counts, crystal_hz, values[i].stored)),
               item_notes(counts.first) + item_notes(counts.second, true)};
  }
  const CountLine& steps = lines[kSplitCountsPerBand];
  rows[4] = {error_of(step_frequency(steps.first, crystal_hz, values[4].stored)),
             item_notes(steps.first)};
  rows[5] = {error_of(step_frequency(steps.second, crystal_hz, values[5].stored)),
             item_notes(steps.second)};
  return rows;
}

std::size_t Report::note_count() const {
  std::size_t count = 0;
  for (const ReportSection& section : sections) {
    for (const ReportRow& row : section.rows) count += row.notes.size();
  }
  return count;
}

// An empty record gives a default crystal and no sections. Only bands whose six values and count
// lines are both complete are made: 13 entries give 2 bands of values, but with 7 count lines and
// five to a band only 1 band results.
Report make_report(const RunRecord& record, const ItemText& item_text) {
  Report report;
  if (record.entries.empty()) return report;
  report.crystal = record.entries.front();
  const float crystal_hz = report.crystal.stored;
  const std::size_t bands = std::min((record.entries.size() - 1) / kValuesPerBand,
                                     record.count_lines.size() / app::kCountLinesPerBand);
  report.sections.reserve(bands);
  for (std::size_t band = 0; band < bands; ++band) {
    // Both pointers stay in range because `bands` is bounded by both sizes.
    const EnteredValue* values = &record.entries[1 + band * kValuesPerBand];
    const CountLine* lines = &record.count_lines[band * app::kCountLinesPerBand];
    const int first_line = row_listing_line(band, 0);
    ReportSection section{.band = static_cast<int>(band) + 1,
                          .first_listing_line = first_line,
                          .last_listing_line = first_line + kLinesPerTable - 1};
    section.rows.reserve(kValuesPerBand);
    for (std::size_t i = 0; i < kSplitCountsPerBand; ++i) {
      section.rows.push_back(split_row(row_listing_line(band, i), kValueNames[i], values[i],
                                       lines[i], crystal_hz, item_text));
    }
    // The fifth line holds two step counts, for places 4 and 5.
    const CountLine& steps = lines[kSplitCountsPerBand];
    for (std::size_t i = kSplitCountsPerBand; i < kValuesPerBand; ++i) {
      section.rows.push_back(step_row(row_listing_line(band, i), kValueNames[i], values[i],
                                      i == kSplitCountsPerBand ? steps.first : steps.second,
                                      crystal_hz, item_text));
    }
    report.sections.push_back(std::move(section));
  }
  return report;
}

Report make_report(const RunRecord& record) {
  // Counts that were written have a text.
  return make_report(record, [](float count) {
    return std::string(numeric::number_item_text(extended::load_single(count)).value().view());
  });
}

}  // namespace counttab::report
