#pragma once

#include "extended/extended.hpp"
#include "numeric/decimal_value.hpp"

namespace counttab::numeric::testing {

// The decimal form of a single or a whole number below 2^64 the plain way,
// one step after another: y = a × 10^(15 - k) rounded, compared with 10^15
// and, when it falls short, times 10 rounded again, then rounded to an
// integer. What decimal_value, which takes none of these steps as written,
// must give bit for bit.
DecimalValue defined_decimal_form(extended::Extended finite_value);

}  // namespace counttab::numeric::testing
