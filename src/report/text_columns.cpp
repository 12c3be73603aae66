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
    const std::size_t padding = widths_[i] - std::min(widths_[i], cells[i].size());
    if (columns_[i].right_aligned) text.append(padding, ' ');
    text += cells[i];
    if (!columns_[i].right_aligned) text.append(padding, ' ');
  }
  text.erase(text.find_last_not_of(' ') + 1);
  text += '\n';
  return text;
}

}  // namespace counttab::report
