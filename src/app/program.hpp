#pragma once

#include <string_view>

#include "platform/file_system.hpp"
#include "process/ending.hpp"
#include "process/program_start.hpp"

namespace counttab::app {

// A run that went to its end, but whose dialogue standard output did not take
// (a full device, a pipe whose reader has gone), ends with this status; main
// reports the error with this notice. A fault or ended input keeps its own status.
inline constexpr int kOutputFailedStatus = 3;
inline constexpr std::string_view kOutputFailedNotice = "counttab: cannot write standard output";

// A whole run: the start-up, the program's logic, the ending. Returns how the
// run ended; main shows the notices and exits with the status.
process::RunEnded run_counttab(const process::StartUp& start_up, platform::FileSystem& file_system);

}  // namespace counttab::app
