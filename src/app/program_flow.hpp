#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/run_parts.hpp"

namespace counttab::app {

// When the keyboard's input ends before the last entry (standard input closed
// in stream mode), fails to read, or holds a line longer than an entry takes,
// the run cannot go on: it ends with this status and notice (a failed read's
// with its error, a long line's with its number).
inline constexpr int kInputEndedStatus = 1;
inline constexpr std::string_view kInputEndedNotice =
    "counttab: input ended before the run was complete";
inline constexpr std::string_view kInputFailedNotice = "counttab: cannot read standard input";
std::string long_line_notice(std::size_t line);

// The name the program gives its listing file; created under its upper-cased
// form, P1.
inline constexpr std::string_view kListingName = "p1";

// The program's own logic from the first entry to the end statement: the
// crystal frequency, the listing file, the two band passes, the close. It
// returns at the end statement, and the caller ends the run there; every
// other way out (a fault, the input ending early) goes through the ending.
void run_program_flow(const RunParts& run);

}  // namespace counttab::app
