#pragma once

#include <string_view>
#include <vector>

#include "report/run_record.hpp"

namespace counttab::report {

// A line of the listing as the run wrote it.
struct ListingRow {
  int line = 0;           // from 1
  std::string_view text;  // without the line end
  // What stands between the line's prefix and its end, split at the item
  // separators, each item exactly as written, blanks included.
  std::vector<std::string_view> items;
};

// A row for each line the record holds, in the listing's order; the views
// point into the record.
std::vector<ListingRow> listing_rows(const RunRecord& record);

}  // namespace counttab::report
