#pragma once

#include <cstdint>
#include <string>

#include "numeric/fault_exit.hpp"

namespace counttab::process {

// The failure message after its leading line end: "Error", the fault number,
// " at pgm-ctr:" and the position number, each number in the program's own
// number text ("Error 11  at pgm-ctr: 270 ").
std::string failure_message(std::uint16_t fault, numeric::ProgramPosition position);

}  // namespace counttab::process
