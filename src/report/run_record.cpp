#include "report/run_record.hpp"

#include "numeric/scan_number.hpp"

namespace counttab::report {

void RunRecorder::value_entered(std::string_view entry_line, float stored) {
  // The same blanks the number scan skips at the start; at the end only
  // blanks can be typed.
  std::string_view typed = numeric::skip_leading_blanks(entry_line);
  typed = typed.substr(0, typed.find_last_not_of(' ') + 1);
  record_.entries.push_back({std::string(typed), stored});
}

void RunRecorder::counts_computed(float first, float second) {
  record_.count_lines.push_back({first, second});
}

}  // namespace counttab::report
