#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "report/crystal_table.hpp"

namespace counttab::report {

// The crystal table as plain ASCII text, lines ended by "\n": a heading, then
// a line per crystal in the table's order, the crystal in hertz first. The
// figures stand in aligned columns; a fault row has the fault and its failure
// message in their place; the typed crystal's row ends with "typed".
std::string crystal_table_text(const std::vector<CrystalRow>& rows);

// The line of the text (from 0) that holds the first row: the heading, a
// blank line and the columns' names stand above the rows.
inline constexpr std::size_t kCrystalTableFirstRowLine = 5;

// The same text for ranked rows, appended to `text`: made in two passes, the
// columns' widths first, then each line written in place, so that no more
// than one row is whole at a time.
void append_crystal_table_text(std::string& text, std::span<const RankedRow> rows);

}  // namespace counttab::report
