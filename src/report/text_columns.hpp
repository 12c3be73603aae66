#pragma once

#include <cstddef>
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

  // Widens the columns to hold these cells (one per column, from the first).
  void fit(std::span<const std::string> cells);

  std::string header_line() const;
  // The cells padded to the columns' widths, ended by "\n". Fewer cells than
  // columns leave the rest out.
  std::string line(std::span<const std::string> cells) const;

 private:
  std::span<const Column> columns_;
  std::vector<std::size_t> widths_;
};

}  // namespace counttab::report
