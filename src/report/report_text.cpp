#include "report/report_text.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "report/exact_decimal.hpp"

namespace counttab::report {
namespace {

constexpr std::string_view kHeading =
    "counttab report: what the counts in P1 stand for\n"
    "Frequencies and errors are worked out in double precision, apart from the\n"
    "arithmetic that makes P1; the counts are P1's own.\n";
constexpr std::string_view kNone = "none";
constexpr std::string_view kColumnGap = "  ";
// Notes stand under the value column.
constexpr std::string_view kNoteIndent = "      ";
// Beyond this an error in ppm is better read with an exponent.
constexpr double kPlainPpmLimit = 1e9;

struct Column {
  std::string_view header;
  bool right_aligned;
};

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

std::string printed(const char* format, double value) {
  std::array<char, 64> text{};
  const int size = std::snprintf(text.data(), text.size(), format, value);
  return std::string(text.data(), static_cast<std::size_t>(std::min<int>(size, text.size() - 1)));
}

std::string typed_text(const std::string& typed) {
  return typed.empty() ? "(empty)" : typed;
}

// Ten significant digits: whole counts below 10^10 show every digit.
std::string significant(const std::optional<double>& value) {
  return value ? printed("%.10g", *value) : std::string(kNone);
}

std::string ppm_text(const std::optional<double>& ppm) {
  if (!ppm) return std::string(kNone);
  const std::string text = printed(std::fabs(*ppm) < kPlainPpmLimit ? "%+.1f" : "%+.3e", *ppm);
  // An error that rounds to nothing has no sign either.
  return text == "+0.0" || text == "-0.0" ? "0" : text;
}

Cells row_cells(const ReportRow& row) {
  return {std::to_string(row.listing_line),
          std::string(row.value_name),
          typed_text(row.value.typed),
          exact_decimal(row.value.stored),
          row.listing_items,
          row.whole_count ? significant(row.whole_count) : std::string(),
          significant(row.frequency_hz),
          ppm_text(row.error_ppm)};
}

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

class Table {
 public:
  explicit Table(const Report& report) {
    for (std::size_t i = 0; i < kColumns.size(); ++i) widths_[i] = kColumns[i].header.size();
    for (const ReportSection& section : report.sections) {
      for (const ReportRow& row : section.rows) {
        const Cells cells = row_cells(row);
        for (std::size_t i = 0; i < cells.size(); ++i) {
          widths_[i] = std::max(widths_[i], cells[i].size());
        }
      }
    }
  }

  std::string header_line() const {
    Cells headers;
    for (std::size_t i = 0; i < kColumns.size(); ++i) headers[i] = kColumns[i].header;
    return line(headers);
  }

  // The cells padded to the report's column widths, without trailing blanks.
  std::string line(const Cells& cells) const {
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) text += kColumnGap;
      const std::string padding(widths_[i] - cells[i].size(), ' ');
      text += kColumns[i].right_aligned ? padding + cells[i] : cells[i] + padding;
    }
    text.erase(text.find_last_not_of(' ') + 1);
    return text + "\n";
  }

 private:
  std::array<std::size_t, kColumns.size()> widths_{};
};

}  // namespace

std::string report_text(const Report& report) {
  std::string text(kHeading);
  text += "\ncrystal: typed " + typed_text(report.crystal.typed) + ", stored " +
          exact_decimal(report.crystal.stored) + " Hz\n";
  const Table table(report);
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
  text += "\nnotes (P1 items db will not take as a byte): " + std::to_string(report.note_count()) +
          "\n";
  return text;
}

}  // namespace counttab::report
