#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/run_observer.hpp"
#include "numeric/arithmetic.hpp"
#include "platform/file_system.hpp"
#include "process/ending.hpp"
#include "process/program_start.hpp"

namespace counttab::app {

// A run that went to its end, but whose dialogue standard output did not take
// (a full device, a pipe whose reader has gone), ends with this status; main
// reports the error with this notice. A fault or ended input keeps its own status.
// Output after a complete run that fails ends the same way.
inline constexpr int kOutputFailedStatus = 3;
inline constexpr std::string_view kOutputFailedNotice = "counttab: cannot write standard output";

// The listing file's name in the current directory, as it is created.
std::string listing_file_name();

// What follows a complete run once the display is given back, given the run's
// arithmetic: returns 0, or the errno of output that failed.
using AfterCompleteRun = std::function<int(numeric::Arithmetic&)>;

// A whole run: the start-up, the program's logic, the ending. Returns how the
// run ended; main shows the notices and exits with the status. The observer
// is told what the run takes and computes; a run that did not complete has
// nothing after it.
process::RunEnded run_counttab(const process::StartUp& start_up, platform::FileSystem& file_system,
                               RunObserver& observer, const AfterCompleteRun& after_complete);
// A run that nobody watches, with nothing after it.
process::RunEnded run_counttab(const process::StartUp& start_up, platform::FileSystem& file_system);

}  // namespace counttab::app
