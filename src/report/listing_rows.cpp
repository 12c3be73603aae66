/*
 * Splits each listing line of the record into its line number, its text and its items. Every view
 * points into the record's strings, so the rows must not outlive the record.
 */
#include "report/listing_rows.hpp"

#include "app/listing_lines.hpp"

namespace counttab::report {

std::vector<ListingRow> listing_rows(const RunRecord& record) {
  std::vector<ListingRow> rows;
  rows.reserve(record.listing_lines.size());
  for (const std::string& line : record.listing_lines) {
    ListingRow& row = rows.emplace_back();
    // The number is taken after emplace_back, so the first line is 1.
    row.line = static_cast<int>(rows.size());
    row.text = line;
    // Every line starts with the prefix: the record holds what the listing's writer wrote.
    std::string_view rest = row.text.substr(app::kListingLinePrefix.size());
    // The items are cut at each separator in turn: a line without one yields a single item, and a
    // separator at the end yields a last item that is empty.
    for (std::size_t separator = rest.find(app::kListingItemSeparator);
         separator != std::string_view::npos; separator = rest.find(app::kListingItemSeparator)) {
      row.items.push_back(rest.substr(0, separator));
      rest.remove_prefix(separator + 1);
    }
    row.items.push_back(rest);
  }
  return rows;
}

}  // namespace counttab::report
