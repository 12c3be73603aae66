#pragma once

#include <cstddef>
#include <optional>

#include "numeric/fault_exit.hpp"

namespace counttab::report {

// The value a fault comes from, counted in the order asked (0 the crystal,
// 1 to 6 the first band's, 7 to 12 the second's): the value whose store
// failed, or the band value whose count did (the step counts of the fifth
// line come from its low and high frequency). `values_taken` is how many
// values the run had taken when it ended. None for a file step, which no
// value causes.
std::optional<std::size_t> fault_value(numeric::ProgramPosition position, std::size_t values_taken);

}  // namespace counttab::report
