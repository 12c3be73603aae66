#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>

namespace counttab::testing {

// One typed value that ends the run, and what each arithmetic model makes of it.
// Every field has its initializer, so that a file that only reads the cases
// (and copies none) compiles the type cleanly under the member-init check.
struct FaultCase {
  const char* name = nullptr;
  std::size_t entry = 0;  // which of the 13 values is replaced
  const char* value = nullptr;
  int fault = 0;           // with the machine's arithmetic
  int software_fault = 0;  // with 87=F
  std::uint32_t position = 0;
  std::size_t entries_asked = 0;
  std::optional<std::size_t> lines_kept;  // nullopt: no P1 was created
  int message_line = 0;
  // Test output names the case and its value instead of dumping its bytes.
  // NOLINTNEXTLINE(readability-identifier-naming): the name GoogleTest looks up
  friend void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name << " (entry " << c.entry << " = " << c.value << ": fault " << c.fault
         << ", with 87=F " << c.software_fault << ", at " << c.position << ")";
  }
};

inline constexpr FaultCase kFaultCases[] = {
    {"ZeroLowLoFirstBand", 1, "0", 11, 11, 270, 7, 0, 10},
    {"ZeroLowHiFirstBand", 2, "0", 11, 11, 428, 7, 1, 10},
    {"ZeroHighLoFirstBand", 3, "0", 11, 11, 586, 7, 2, 10},
    {"ZeroHighHiFirstBand", 4, "0", 11, 11, 744, 7, 3, 10},
    {"ZeroLowFirstBand", 5, "0", 11, 11, 912, 7, 4, 10},
    {"ZeroHighFirstBand", 6, "0", 11, 11, 1007, 7, 4, 10},
    {"ZeroLowLoSecondBand", 7, "0", 11, 11, 270, 13, 7, 17},
    {"ZeroLowHiSecondBand", 8, "0", 11, 11, 428, 13, 8, 17},
    {"ZeroHighLoSecondBand", 9, "0", 11, 11, 586, 13, 9, 17},
    {"ZeroHighHiSecondBand", 10, "0", 11, 11, 744, 13, 10, 17},
    {"ZeroLowSecondBand", 11, "0", 11, 11, 912, 13, 11, 17},
    {"ZeroHighSecondBand", 12, "0", 11, 11, 1007, 13, 11, 17},
    {"OverflowCrystal", 0, "1E39", 6, 6, 19, 1, std::nullopt, 3},
    {"OverflowLowLo", 1, "3.5E38", 6, 6, 162, 2, 0, 5},
    {"OverflowLowHi", 2, "1E39", 6, 6, 179, 3, 0, 6},
    {"OverflowHighLo", 3, "1E306", 6, 6, 196, 4, 0, 7},
    {"OverflowHighHi", 4, "0.5E307", 6, 6, 213, 5, 0, 8},
    {"OverflowLow", 5, "1E39", 6, 6, 230, 6, 0, 9},
    {"OverflowHigh", 6, "1E39", 6, 6, 247, 7, 0, 10},
    {"OverflowSecondBand", 7, "-1E39", 6, 6, 162, 8, 7, 12},
    {"SmallestSubnormal", 1, "1E-45", 6, 11, 270, 7, 0, 10},
    {"BelowSubnormal", 1, "1E-50", 11, 11, 270, 7, 0, 10},
};

}  // namespace counttab::testing
