#pragma once

#include <string>

namespace counttab::report {

// The exact decimal value of a single, in plain digits: every single is a
// whole number over a power of two, so its decimal ends (3579545.45 is stored
// as 3579545.5, 0.1 as 0.100000001490116119384765625). "inf" and "nan" for
// those.
std::string exact_decimal(float value);

}  // namespace counttab::report
