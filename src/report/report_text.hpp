#pragma once

#include <string>

#include "report/report_rows.hpp"
#include "report/run_record.hpp"

namespace counttab::report {

// The report as plain ASCII text, lines ended by "\n": a heading, the crystal
// frequency, a table per band with its columns aligned across the report and
// each note on a line below its row, and last the number of notes.
std::string report_text(const Report& report);

// The report of a complete run, its counts in the program's own number text.
std::string report_text(const RunRecord& record);

}  // namespace counttab::report
