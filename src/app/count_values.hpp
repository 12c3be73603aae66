#pragma once

#include <cstdint>

#include "numeric/arithmetic.hpp"
#include "numeric/fault_exit.hpp"

namespace counttab::app {

// The counts' constants. They enter the arithmetic as they are stored: whole
// numbers as 16-bit integers.
inline constexpr std::int16_t kCyclesPerCount = 12;
inline constexpr std::int16_t kSplitBase = 256;
inline constexpr std::int16_t kStepDivisor = 384;
inline constexpr std::int16_t kStepOffset = 3;

// A band limit's count: whole blocks of 256, and the rounded rest (up to 256).
struct SplitCount {
  float high_part = 0;
  float low_part = 0;
};

// crystal_hz / 12 / f split into 256-blocks and a remainder rounded half down.
// `position` is that of the statement computing the cycle count, the only one
// of these statements that can fault; every statement ends with the check.
SplitCount split_count(numeric::Arithmetic& arithmetic, numeric::FaultExit& faults,
                       numeric::ProgramPosition position, float crystal_hz, float f);

// crystal_hz / (f × 384) - 3, rounded half down; `position` as for split_count.
float step_count(numeric::Arithmetic& arithmetic, numeric::FaultExit& faults,
                 numeric::ProgramPosition position, float crystal_hz, float f);

}  // namespace counttab::app
