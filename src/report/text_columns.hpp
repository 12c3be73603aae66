#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace counttab::report {

struct Column {
  std::string_view header;
  bool right_aligned = false;
};

// Columns of plain text, each as wide as its widest cell or header, two blanks
// apart; a line has no trailing blanks.
class TextColumns {
 public:
  explicit TextColumns(std::span<const Column> columns);

  // Widens the columns to hold these cells (one per column, from the first):
  // strings or string views.
  template <typename Cells>
  void fit(const Cells& cells) {
    for (std::size_t i = 0; i < std::size(cells) && i < widths_.size(); ++i) {
      widths_[i] = std::max(widths_[i], std::string_view(cells[i]).size());
    }
  }

  // The longest line a row of cells in every column can give, line end
  // included.
  std::size_t full_line_size() const;

  std::string header_line() const;
  // The cells padded to the columns' widths, ended by "\n". Fewer cells than
  // columns leave the rest out.
  std::string line(std::span<const std::string> cells) const;
  // The same line, appended to `text`.
  void append_line(std::string& text, std::span<const std::string_view> cells) const;

 private:
  std::span<const Column> columns_;
  std::vector<std::size_t> widths_;
};

}  // namespace counttab::report
