#pragma once

#include <string>
#include <vector>

#include "report/crystal_table.hpp"

namespace counttab::report {

// The crystal table as plain ASCII text, lines ended by "\n": a heading, then
// a line per crystal in the table's order, the crystal in hertz first. The
// figures stand in aligned columns; a fault row has the fault and its failure
// message in their place; the typed crystal's row ends with "typed".
std::string crystal_table_text(const std::vector<CrystalRow>& rows);

}  // namespace counttab::report
