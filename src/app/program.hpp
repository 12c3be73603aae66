#pragma once

#include <functional>
#include <string_view>

#include "platform/file_system.hpp"
#include "process/ending.hpp"
#include "process/program_start.hpp"

namespace counttab::app {

// A run that went to its end, but whose dialogue standard output did not take
// (a full device, a pipe whose reader has gone), ends with this status; main
// reports the error with this notice. A fault or ended input keeps its own status.
// A report that standard output does not take ends the same way.
inline constexpr int kOutputFailedStatus = 3;
inline constexpr std::string_view kOutputFailedNotice = "counttab: cannot write standard output";

// Where the report of a complete run goes: returns 0 when it was written,
// otherwise the errno of the failure.
using ReportOutput = std::function<int(std::string_view)>;

// A whole run: the start-up, the program's logic, the ending. Returns how the
// run ended; main shows the notices and exits with the status. With a report
// output, a complete run's report goes there once the display is given back;
// a run that did not complete has none.
process::RunEnded run_counttab(const process::StartUp& start_up, platform::FileSystem& file_system,
                               const ReportOutput& report_output = {});

}  // namespace counttab::app
