#pragma once

#include <string>

#include "report/run_record.hpp"
#include "numeric/arithmetic.hpp"

namespace counttab::report {

// The report of a complete run, its counts in the program's own number text.
std::string run_report(const RunRecord& record, numeric::Arithmetic& arithmetic);

}  // namespace counttab::report
