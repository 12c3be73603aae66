#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/band_counts.hpp"
#include "report/run_record.hpp"

namespace counttab::report {

// Why a count item of the listing will not go through an assembler's db as a byte.
enum class ByteProblem {
  kRemainder256,   // a low part of 256: the remainder rounded up, nothing carried
  kAbove255,       // any other item above 255 (a high part, a step count)
  kBelowMinus128,  // below the signed byte range
  kENotation,      // from 10^16 up: not a whole number in plain digits
  kPoint,          // not a whole number
};

struct ByteNote {
  std::string_view part;  // "high part", "low part" or "step count"
  std::string item;       // the item's number as the listing has it, without blanks
  ByteProblem problem;
};

// One count of the listing beside the value it was computed from.
struct ReportRow {
  int listing_line = 0;         // 1 to 14
  std::string_view value_name;  // "low lo" ... "high"
  EnteredValue value{};
  // The row's items exactly as the listing has them, blanks included: the
  // high and the low part, or the one step count.
  std::vector<std::string> listing_items{};
  // High part x 256 + low part, for the four split counts.
  std::optional<double> whole_count{};
  // What the count stands for under its own formula, and the error against
  // the stored value; none when the count's divisor is zero or negative.
  std::optional<double> frequency_hz{};
  std::optional<double> error_ppm{};
  std::vector<ByteNote> notes{};
};

struct ReportSection {
  int band = 0;  // 1 or 2
  int first_listing_line = 0;
  int last_listing_line = 0;  // the table's end mark
  std::vector<ReportRow> rows{};
};

struct Report {
  EnteredValue crystal;
  std::vector<ReportSection> sections;

  std::size_t note_count() const;
};

// The text of a count item as the listing writes it (sign character, digits,
// one blank): the program's own number text, so the report shows the same.
using ItemText = std::function<std::string(float)>;

// The rows of a band: a row for each of its six values, the listing's order.
inline constexpr std::size_t kValuesPerBand = 6;

// A row's listing line (1 to 14) and value name, by its band (0 or 1) and its
// place in the band (0 to 5).
int row_listing_line(std::size_t band, std::size_t place);
std::string_view row_value_name(std::size_t place);

// A row's figures without its texts, worked out as make_report works them
// out with the program's own number text: what the crystal table ranks by.
struct RowFigures {
  std::optional<double> error_ppm;
  std::size_t notes = 0;
};

// The figures of a band's six rows from its six values and its five count
// lines, in the listing's order.
std::array<RowFigures, kValuesPerBand> band_row_figures(
    std::span<const EnteredValue, kValuesPerBand> values,
    std::span<const CountLine, app::kCountLinesPerBand> lines, float crystal_hz);

// Rows for every band the record holds completely, in the listing's order:
// four split-count rows, then one row for each of the two step counts of the
// fifth line. Frequencies and errors are worked out in double precision, not
// in the listing's arithmetic. The record starts with the crystal frequency.
Report make_report(const RunRecord& record, const ItemText& item_text);

// The same rows, each item in the program's own number text: the report of a
// complete run, which wrote every count to the listing.
Report make_report(const RunRecord& record);

}  // namespace counttab::report
