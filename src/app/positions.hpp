#pragma once

#include <array>
#include <cstdint>

#include "numeric/fault_exit.hpp"

namespace counttab::app {

using numeric::ProgramPosition;
using numeric::position_literals::operator""_at;

// The position numbers of the program's failure points: the number after
// "pgm-ctr:" in the failure message, which tells the operator where the run
// ended. Each is the place of its statement in the program as first compiled
// (a counter of its code, kept so that messages read as they always have);
// they grow through the run in the order of the statements. Both band passes
// run the same statements, so a point has the same number in either pass.
inline constexpr ProgramPosition kCrystalStorePosition = 19_at;
inline constexpr ProgramPosition kOpenListingPosition = 44_at;
inline constexpr ProgramPosition kCloseListingPosition = 142_at;
// The stores after the six entries of a band pass, in the order asked.
inline constexpr std::array<ProgramPosition, 6> kBandStorePositions{162_at, 179_at, 196_at,
                                                                    213_at, 230_at, 247_at};
// The cycle count of each band limit, then the step counts of the low and high frequency.
inline constexpr std::array<ProgramPosition, 4> kCycleCountPositions{270_at, 428_at, 586_at,
                                                                     744_at};
inline constexpr std::array<ProgramPosition, 2> kStepCountPositions{912_at, 1007_at};

// The file steps of a line with two numbers, in the order they are written.
struct NumberLinePositions {
  ProgramPosition prefix;
  ProgramPosition first;
  ProgramPosition comma;
  ProgramPosition second;
  ProgramPosition line_end;
};

// Lines 1 to 6 of a band table.
inline constexpr std::array<NumberLinePositions, 6> kNumberLinePositions{{
    {381_at, 388_at, 395_at, 402_at, 404_at},
    {539_at, 546_at, 553_at, 560_at, 562_at},
    {697_at, 704_at, 711_at, 718_at, 720_at},
    {855_at, 862_at, 869_at, 876_at, 878_at},
    {1083_at, 1090_at, 1097_at, 1104_at, 1106_at},
    {1121_at, 1128_at, 1135_at, 1142_at, 1144_at},
}};

// Line 7, the end mark.
struct EndMarkLinePositions {
  ProgramPosition prefix;
  ProgramPosition mark;
  ProgramPosition line_end;
};
inline constexpr EndMarkLinePositions kEndMarkLinePositions{1159_at, 1166_at, 1168_at};

}  // namespace counttab::app
