#include "app/listing_lines.hpp"

#include <string_view>

#include "numeric/number_text.hpp"
#include "numeric/pending_fault.hpp"

namespace counttab::app {
namespace {

constexpr std::string_view kLinePrefix = "         db     ";
constexpr std::string_view kSeparator = ",";
constexpr std::string_view kEndMark = "0,0,0,0";

void write_number_item(const RunParts& run, float value, numeric::ProgramPosition position) {
  const auto text = numeric::number_item_text(extended::load_single(value));
  if (!text) run.faults.fault_exit(numeric::kFaultOverflow, position);
  run.files.file_print_item(kListingFile, text->view(), position);
}

}  // namespace

void write_number_line(const RunParts& run, float first, float second,
                       const NumberLinePositions& positions) {
  run.files.file_print_item(kListingFile, kLinePrefix, positions.prefix);
  write_number_item(run, first, positions.first);
  run.files.file_print_item(kListingFile, kSeparator, positions.comma);
  write_number_item(run, second, positions.second);
  run.files.file_line_end(kListingFile, positions.line_end);
}

void write_end_mark_line(const RunParts& run, const EndMarkLinePositions& positions) {
  run.files.file_print_item(kListingFile, kLinePrefix, positions.prefix);
  run.files.file_print_item(kListingFile, kEndMark, positions.mark);
  run.files.file_line_end(kListingFile, positions.line_end);
}

}  // namespace counttab::app
