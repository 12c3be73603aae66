#pragma once

#include <string_view>

#include "app/run_parts.hpp"

namespace counttab::app {

// When the keyboard's input ends before the last entry (standard input closed
// in stream mode), the run cannot go on: it ends with this status and notice.
inline constexpr int kInputEndedStatus = 1;
inline constexpr std::string_view kInputEndedNotice =
    "counttab: input ended before the run was complete";

// The program's own logic from the first entry to the end statement: the
// crystal frequency, the listing file, the two band passes, the close. Every
// way out goes through the ending, so it does not return.
[[noreturn]] void run_program_flow(const RunParts& run);

}  // namespace counttab::app
