#include "report/text_columns.hpp"

#include <algorithm>

namespace counttab::report {
namespace {

constexpr std::string_view kColumnGap = "  ";

}  // namespace

TextColumns::TextColumns(std::span<const Column> columns) : columns_(columns) {
  for (const Column& column : columns_) widths_.push_back(column.header.size());
}

void TextColumns::fit(std::span<const std::string> cells) {
  for (std::size_t i = 0; i < cells.size() && i < widths_.size(); ++i) {
    widths_[i] = std::max(widths_[i], cells[i].size());
  }
}

std::string TextColumns::header_line() const {
  std::vector<std::string> headers;
  for (const Column& column : columns_) headers.emplace_back(column.header);
  return line(headers);
}

std::string TextColumns::line(std::span<const std::string> cells) const {
  std::string text;
  for (std::size_t i = 0; i < cells.size() && i < widths_.size(); ++i) {
    if (i > 0) text += kColumnGap;
    const std::string padding(widths_[i] - std::min(widths_[i], cells[i].size()), ' ');
    text += columns_[i].right_aligned ? padding + cells[i] : cells[i] + padding;
  }
  text.erase(text.find_last_not_of(' ') + 1);
  return text + "\n";
}

}  // namespace counttab::report
