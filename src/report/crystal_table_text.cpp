#include "report/crystal_table_text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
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
// Its lines, a blank one and the columns' names stand above the rows.
static_assert(std::count(kHeading.begin(), kHeading.end(), '\n') + 2 == kCrystalTableFirstRowLine);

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

// An integer's digits, as std::to_string writes them, kept with it.
class Digits {
 public:
  Digits() = default;
  template <typename Integer>
  explicit Digits(Integer value) {
    const char* end = std::to_chars(chars_.data(), chars_.data() + chars_.size(), value).ptr;
    size_ = static_cast<std::size_t>(end - chars_.data());
  }
  std::string_view view() const { return {chars_.data(), size_}; }

 private:
  std::array<char, 24> chars_{};
  std::size_t size_ = 0;
};

// A row's cells, their texts kept here: a fault's text stands in the second
// cell, running on past the figures' columns instead of widening them.
class RowCells {
 public:
  explicit RowCells(const CrystalRow& row) : crystal_(exact_decimal(row.crystal_hz)) {
    cells_[0] = crystal_;
    if (const auto* fault = std::get_if<CrystalFault>(&row.outcome)) {
      fault_ = "fault " + std::to_string(fault->fault) + ": " + fault->message;
      cells_[1] = fault_;
      count_ = 2;
      fitted_ = 1;
      return;
    }
    const auto& figures = std::get<CrystalFigures>(row.outcome);
    worst_ = ppm_text(figures.worst_ppm);
    mean_ = magnitude_ppm_text(figures.mean_ppm);
    line_ = Digits(figures.worst_line);
    notes_ = Digits(figures.notes);
    cells_ = {crystal_,
              worst_,
              line_.view(),
              figures.worst_value,
              mean_,
              notes_.view(),
              row.typed ? kTypedMark : ""};
    count_ = cells_.size();
    fitted_ = count_;
  }
  // The cells point into the texts kept here.
  RowCells(const RowCells&) = delete;
  RowCells& operator=(const RowCells&) = delete;

  std::span<const std::string_view> all() const { return std::span(cells_).first(count_); }
  // The cells that set the columns' widths.
  std::span<const std::string_view> fitted() const { return std::span(cells_).first(fitted_); }
  // What a line can run on past the columns: a fault's text.
  std::size_t run_on() const { return fault_.size(); }

 private:
  std::string crystal_;
  std::string worst_;
  std::string mean_;
  std::string fault_;
  Digits line_;
  Digits notes_;
  std::array<std::string_view, kColumns.size()> cells_{};
  std::size_t count_ = 0;
  std::size_t fitted_ = 0;
};

// `row_at(i)` gives the row of rank i; it is asked twice for each.
template <typename RowAt>
void append_table(std::string& text, std::size_t rows, RowAt row_at) {
  TextColumns columns(kColumns);
  std::size_t run_on = 0;
  for (std::size_t i = 0; i < rows; ++i) {
    const RowCells cells(row_at(i));
    columns.fit(cells.fitted());
    run_on += cells.run_on();
  }
  // Room for the longest lines the widths allow: pages never written take no memory.
  text.reserve(text.size() + kHeading.size() + 1 + (rows + 1) * columns.full_line_size() + run_on);
  text += kHeading;
  text += "\n";
  text += columns.header_line();
  for (std::size_t i = 0; i < rows; ++i) columns.append_line(text, RowCells(row_at(i)).all());
}

}  // namespace

std::string crystal_table_text(const std::vector<CrystalRow>& rows) {
  std::string text;
  append_table(text, rows.size(), [&rows](std::size_t i) -> const CrystalRow& { return rows[i]; });
  return text;
}

void append_crystal_table_text(std::string& text, std::span<const RankedRow> rows) {
  append_table(text, rows.size(), [rows](std::size_t i) { return rows[i].whole(); });
}

}  // namespace counttab::report
