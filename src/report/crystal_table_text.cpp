#include "report/crystal_table_text.hpp"

#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "report/exact_decimal.hpp"
#include "report/figure_text.hpp"
#include "report/text_columns.hpp"

namespace counttab::report {
namespace {

constexpr std::string_view kHeading =
    "counttab crystals: each crystal ranked by the largest error of its counts\n"
    "The counts are those P1 holds with that crystal for the twelve band values\n"
    "typed; frequencies and errors are worked out as in the report.\n";
constexpr std::string_view kTypedMark = "typed";

constexpr std::array<Column, 7> kColumns{{
    {"crystal Hz", false},
    {"worst ppm", true},
    {"line", true},
    {"value", false},
    {"mean ppm", true},
    {"notes", true},
    {"", false},
}};

std::vector<std::string> row_cells(const CrystalRow& row) {
  std::vector<std::string> cells{exact_decimal(row.crystal_hz)};
  if (const auto* fault = std::get_if<CrystalFault>(&row.outcome)) {
    cells.push_back("fault " + std::to_string(fault->fault) + ": " + fault->message);
    return cells;
  }
  const auto& figures = std::get<CrystalFigures>(row.outcome);
  cells.push_back(ppm_text(figures.worst_ppm));
  cells.push_back(std::to_string(figures.worst_line));
  cells.emplace_back(figures.worst_value);
  cells.push_back(magnitude_ppm_text(figures.mean_ppm));
  cells.push_back(std::to_string(figures.notes));
  cells.emplace_back(row.typed ? kTypedMark : "");
  return cells;
}

}  // namespace

std::string crystal_table_text(const std::vector<CrystalRow>& rows) {
  TextColumns columns(kColumns);
  std::vector<std::vector<std::string>> lines;
  for (const CrystalRow& row : rows) {
    std::vector<std::string> cells = row_cells(row);
    // A fault's text runs on past the figures' columns instead of widening them.
    const bool fault = std::holds_alternative<CrystalFault>(row.outcome);
    columns.fit(std::span(cells).first(fault ? 1 : cells.size()));
    lines.push_back(std::move(cells));
  }
  std::string text(kHeading);
  text += "\n";
  text += columns.header_line();
  for (const auto& cells : lines) text += columns.line(cells);
  return text;
}

}  // namespace counttab::report
