#pragma once

#include <functional>
#include <string_view>

#include "platform/file_system.hpp"
#include "process/ending.hpp"
#include "process/program_start.hpp"

namespace counttab::report {

// Where the report of a complete run goes: returns 0 when it was written,
// otherwise the errno of the failure.
using ReportOutput = std::function<int(std::string_view)>;

// A whole run whose report goes to `output` once the run is complete and the
// display given back; a run that did not complete has none. A report that
// cannot be written ends the run as output that failed.
process::RunEnded run_counttab_with_report(const process::StartUp& start_up,
                                           platform::FileSystem& file_system,
                                           const ReportOutput& output);

}  // namespace counttab::report
