#pragma once

#include <array>
#include <cstdint>

namespace counttab::app {

// The fixed position numbers of the failure points, shown in the failure
// message. Both band passes run the same statements, so a point has the same
// number in either pass.
inline constexpr std::uint32_t kCrystalStorePosition = 19;
inline constexpr std::uint32_t kOpenListingPosition = 44;
inline constexpr std::uint32_t kCloseListingPosition = 142;
// The stores after the six entries of a band pass, in the order asked.
inline constexpr std::array<std::uint32_t, 6> kBandStorePositions{162, 179, 196, 213, 230, 247};
// The cycle count of each band limit, then the step counts of the low and high frequency.
inline constexpr std::array<std::uint32_t, 4> kCycleCountPositions{270, 428, 586, 744};
inline constexpr std::array<std::uint32_t, 2> kStepCountPositions{912, 1007};

// The file steps of a line with two numbers, in the order they are written.
struct NumberLinePositions {
  std::uint32_t prefix;
  std::uint32_t first;
  std::uint32_t comma;
  std::uint32_t second;
  std::uint32_t line_end;
};

// Lines 1 to 6 of a band table.
inline constexpr std::array<NumberLinePositions, 6> kNumberLinePositions{{
    {381, 388, 395, 402, 404},
    {539, 546, 553, 560, 562},
    {697, 704, 711, 718, 720},
    {855, 862, 869, 876, 878},
    {1083, 1090, 1097, 1104, 1106},
    {1121, 1128, 1135, 1142, 1144},
}};

// Line 7, the end mark.
struct EndMarkLinePositions {
  std::uint32_t prefix;
  std::uint32_t mark;
  std::uint32_t line_end;
};
inline constexpr EndMarkLinePositions kEndMarkLinePositions{1159, 1166, 1168};

}  // namespace counttab::app
