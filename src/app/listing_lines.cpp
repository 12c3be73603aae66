/*
 * Writes the listing's db lines item by item, and each file write carries its own position number
 * so a failure reports where the run ended. Once a line's end is written, the observer receives
 * that line's parts exactly as they went into the file.
 */
#include "app/listing_lines.hpp"

#include <array>
#include <string_view>

#include "numeric/number_text.hpp"
#include "numeric/pending_fault.hpp"

namespace counttab::app {
namespace {

// A one-character view over the header's separator constant, so the file and the observer get the
// same comma.
constexpr std::string_view kSeparator{&kListingItemSeparator, 1};
constexpr std::string_view kEndMark = "0,0,0,0";

numeric::NumberText write_number_item(const RunParts& run, float value,
                                      numeric::ProgramPosition position) {
  auto text = numeric::number_item_text(extended::load_single(value));
  // A value with no text ends the run here with the overflow fault at this item's position, before
  // anything of the item is written; the dereferences below rely on reaching them only with a
  // text.
  if (!text) run.faults.fault_exit(numeric::kFaultOverflow, position);
  run.files.file_print_item(kListingFile, text->view(), position);
  return *text;
}

}  // namespace

void write_number_line(const RunParts& run, float first, float second,
                       const NumberLinePositions& positions) {
  run.files.file_print_item(kListingFile, kListingLinePrefix, positions.prefix);
  const numeric::NumberText first_text = write_number_item(run, first, positions.first);
  run.files.file_print_item(kListingFile, kSeparator, positions.comma);
  const numeric::NumberText second_text = write_number_item(run, second, positions.second);
  run.files.file_line_end(kListingFile, positions.line_end);
  // The number texts are kept after writing so the observer receives the same characters the file
  // got, without converting again.
  const std::array parts{kListingLinePrefix, first_text.view(), kSeparator, second_text.view()};
  run.observer.listing_line_written(parts);
}

void write_end_mark_line(const RunParts& run, const EndMarkLinePositions& positions) {
  run.files.file_print_item(kListingFile, kListingLinePrefix, positions.prefix);
  run.files.file_print_item(kListingFile, kEndMark, positions.mark);
  run.files.file_line_end(kListingFile, positions.line_end);
  const std::array parts{kListingLinePrefix, kEndMark};
  run.observer.listing_line_written(parts);
}

}  // namespace counttab::app
