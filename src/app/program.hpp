#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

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

// What a complete run writes once the display is given back, in this order:
// the report, then the crystal table. A run that did not complete has neither.
struct CompleteRunOutput {
  bool report = false;
  // The crystals the table ranks beside the typed one; none for no table.
  std::optional<std::vector<float>> crystals;
  // Where the texts go: returns 0 when they were written, otherwise the
  // errno of the failure.
  std::function<int(std::string_view)> write;
};

// A whole run: the start-up, the program's logic, the ending. Returns how the
// run ended; main shows the notices and exits with the status.
process::RunEnded run_counttab(const process::StartUp& start_up, platform::FileSystem& file_system,
                               const CompleteRunOutput& output = {});

}  // namespace counttab::app
