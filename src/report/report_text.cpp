/*
 * Renders a Report as plain text: a heading, the crystal's typed and stored value, then for each
 * band a caption, a column header and one line per row, with that row's byte notes indented
 * beneath it, and last the total of notes. The column widths are fitted once over every row of
 * every band before any line is written, so all the tables line up. row_cells is the one source of
 * cells for both fitting and writing.
 */
#include "report/report_text.hpp"

#include <array>
#include <string_view>
#include <vector>

#include "app/listing_lines.hpp"
#include "report/exact_decimal.hpp"
#include "report/figure_text.hpp"
#include "report/text_columns.hpp"

namespace counttab::report {
namespace {

constexpr std::string_view kHeading =
    "counttab report: what the counts in P1 stand for\n"
    "Frequencies and errors are worked out in double precision, apart from the\n"
    "arithmetic that makes P1; the counts are P1's own.\n";
// Notes stand under the value column.
constexpr std::string_view kNoteIndent = "      ";

constexpr std::array<Column, 8> kColumns{{
    {"line", true},
    {"value", false},
    {"typed", false},
    {"stored", false},
    {"in P1", false},
    {"whole", true},
    {"gives Hz", false},
    {"error ppm", true},
}};

using Cells = std::array<std::string, kColumns.size()>;

// An empty typed text shows as "(empty)", so the cell is not blank.
std::string typed_text(const std::string& typed) {
  return typed.empty() ? "(empty)" : typed;
}

// The items with the listing's separator between them, as the line has them.
std::string items_text(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) {
    if (!text.empty()) text += app::kListingItemSeparator;
    text += item;
  }
  return text;
}

// A step row has no whole count and gets an empty cell, rather than significant's text for a
// missing value.
Cells row_cells(const ReportRow& row) {
  return {std::to_string(row.listing_line),
          std::string(row.value_name),
          typed_text(row.value.typed),
          exact_decimal(row.value.stored),
          items_text(row.listing_items),
          row.whole_count ? significant(row.whole_count) : std::string(),
          significant(row.frequency_hz),
          ppm_text(row.error_ppm)};
}

// The result reads as, for example, "low part 256 is not a byte (remainder rounded up, nothing
// carried)"; the plain item after the switch is returned only for a value outside the enumerators.
std::string note_text(const ByteNote& note) {
  std::string item = std::string(note.part) + " " + note.item;
  switch (note.problem) {
    case ByteProblem::kRemainder256:
      return item + " is not a byte (remainder rounded up, nothing carried)";
    case ByteProblem::kAbove255:
      return item + " is above 255";
    case ByteProblem::kBelowMinus128:
      return item + " is below -128";
    case ByteProblem::kENotation:
      return item + " is in E-notation, not a whole number in plain digits";
    case ByteProblem::kPoint:
      return item + " has a point, not a whole number in plain digits";
  }
  return item;
}

// Every row is fitted, so each column is as wide as its widest cell across all bands.
TextColumns report_columns(const Report& report) {
  TextColumns columns(kColumns);
  for (const ReportSection& section : report.sections) {
    for (const ReportRow& row : section.rows) columns.fit(row_cells(row));
  }
  return columns;
}

}  // namespace

std::string report_text(const Report& report) {
  std::string text(kHeading);
  text += "\ncrystal: typed " + typed_text(report.crystal.typed) + ", stored " +
          exact_decimal(report.crystal.stored) + " Hz\n";
  // The widths are worked out before the loop, so every band repeats the same header.
  const TextColumns table = report_columns(report);
  for (const ReportSection& section : report.sections) {
    text += "\nband " + std::to_string(section.band) + ", P1 lines " +
            std::to_string(section.first_listing_line) + " to " +
            std::to_string(section.last_listing_line) + "\n";
    text += table.header_line();
    for (const ReportRow& row : section.rows) {
      text += table.line(row_cells(row));
      for (const ByteNote& note : row.notes) {
        text += std::string(kNoteIndent) + "note: " + note_text(note) + "\n";
      }
    }
  }
  // note_count adds up the notes of every row, the same notes written above.
  text += "\nnotes (P1 items db will not take as a byte): " + std::to_string(report.note_count()) +
          "\n";
  return text;
}

// Uses the program's own number text for the items.
std::string report_text(const RunRecord& record) {
  return report_text(make_report(record));
}

}  // namespace counttab::report
