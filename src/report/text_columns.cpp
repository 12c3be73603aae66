/*
 * Lays out rows of text in aligned columns. Widths start at the header sizes and grow through fit.
 * Each line then pads every cell to its column's width, on the left or the right as the column
 * says, with two blanks between columns and trailing blanks cut off.
 */
#include "report/text_columns.hpp"

#include <algorithm>

namespace counttab::report {
namespace {

constexpr std::string_view kColumnGap = "  ";

}  // namespace

TextColumns::TextColumns(std::span<const Column> columns) : columns_(columns) {
  for (const Column& column : columns_) widths_.push_back(column.header.size());
}

std::size_t TextColumns::full_line_size() const {
  // Starts at 1 for the line end; widths 3 and 5 give 1 + 8 + 2 = 11.
  std::size_t size = 1;
  for (const std::size_t width : widths_) size += width;
  return size + kColumnGap.size() * (widths_.empty() ? 0 : widths_.size() - 1);
}

std::string TextColumns::header_line() const {
  std::vector<std::string_view> headers;
  for (const Column& column : columns_) headers.push_back(column.header);
  std::string text;
  append_line(text, headers);
  return text;
}

std::string TextColumns::line(std::span<const std::string> cells) const {
  const std::vector<std::string_view> views(cells.begin(), cells.end());
  std::string text;
  append_line(text, views);
  return text;
}

void TextColumns::append_line(std::string& text, std::span<const std::string_view> cells) const {
  const std::size_t start = text.size();
  for (std::size_t i = 0; i < cells.size() && i < widths_.size(); ++i) {
    if (i > 0) text += kColumnGap;
    // The min keeps the subtraction from wrapping when a cell is wider than its column; such a
    // cell gets no padding and shifts the later columns right.
    const std::size_t padding = widths_[i] - std::min(widths_[i], cells[i].size());
    if (columns_[i].right_aligned) text.append(padding, ' ');
    text += cells[i];
    if (!columns_[i].right_aligned) text.append(padding, ' ');
  }
  // The line's own trailing blanks, none of the text before it.
  const std::size_t last = text.find_last_not_of(' ');
  // Comparing with start keeps the cut inside this line: an all-blank line shrinks back to start
  // and leaves the earlier text as it was.
  text.resize(last == std::string::npos || last < start ? start : last + 1);
  text += '\n';
}

}  // namespace counttab::report
