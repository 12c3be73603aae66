#pragma once

#include <string>

#include "numeric/arithmetic.hpp"
#include "report/run_record.hpp"

namespace counttab::report {

// The report of a complete run, its counts in the program's own number text.
std::string run_report(const RunRecord& record, numeric::Arithmetic& arithmetic);

}  // namespace counttab::report
