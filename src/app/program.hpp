#pragma once

#include "platform/file_system.hpp"
#include "process/ending.hpp"
#include "process/program_start.hpp"

namespace counttab::app {

// A whole run: the start-up, the program's logic, the ending. Returns how the
// run ended; main shows the notice and exits with the status.
process::RunEnded run_counttab(const process::StartUp& start_up, platform::FileSystem& file_system);

}  // namespace counttab::app
