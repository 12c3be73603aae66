#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/arithmetic.hpp"
#include "platform/file_system.hpp"
#include "process/ending.hpp"
#include "process/program_start.hpp"
#include "report/run_record.hpp"

namespace counttab::report {

// Where the report of a complete run goes: returns 0 when it was written,
// otherwise the errno of the failure.
using ReportOutput = std::function<int(std::string_view)>;

// What the command line asks to follow a complete run, in this order: the
// report, then the crystal table, an empty line between them; or, with
// `json`, the JSON document in their place, which holds the report's rows
// always and the crystal table's when there is a table.
struct ReportRequest {
  bool report = false;
  // The crystals the table ranks beside the typed one; none for no table.
  std::optional<std::vector<float>> crystals;
  bool json = false;
};

// The texts `request` asks for a complete run, in the run's own arithmetic.
std::string requested_texts(const RunRecord& record, const ReportRequest& request,
                            numeric::Arithmetic& arithmetic);

// What follows a complete run, given its record and its own arithmetic:
// returns 0, or the errno of output that failed (the run then ends so).
using AfterRecordedRun = std::function<int(const RunRecord&, numeric::Arithmetic&)>;

// A whole run, recorded; `after` follows once it is complete and the display
// given back. A run that did not complete has nothing after it.
process::RunEnded run_counttab_recorded(const process::StartUp& start_up,
                                        platform::FileSystem& file_system,
                                        const AfterRecordedRun& after);

// A whole run whose texts go to `output` once the run is complete and the
// display given back; a run that did not complete has none. Texts that
// cannot be written end the run as output that failed.
process::RunEnded run_counttab_with_report(const process::StartUp& start_up,
                                           platform::FileSystem& file_system,
                                           const ReportRequest& request,
                                           const ReportOutput& output);

}  // namespace counttab::report
