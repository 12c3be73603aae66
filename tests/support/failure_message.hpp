#pragma once

#include <cstdint>
#include <string>

namespace counttab::testing {

// The failure message as the console shows it, after its leading line end.
inline std::string failure_message(int fault, std::uint32_t position) {
  return "Error " + std::to_string(fault) + "  at pgm-ctr: " + std::to_string(position) + " ";
}

}  // namespace counttab::testing
