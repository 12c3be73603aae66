#include "app/count_values.hpp"

#include <cstdint>

namespace counttab::app {
namespace {

using extended::Extended;
using extended::load_double;
using extended::load_int16;
using extended::load_single;

// The rounding statement's constants: the increment as a 16-bit integer, the
// threshold as a double.
constexpr std::int16_t kOne = 1;
constexpr double kRoundingThreshold = 0.5;

// low_part's statements: the remainder from the two stored singles.
Extended remainder(numeric::Arithmetic& arithmetic, float cycle_count, float high_part) {
  return arithmetic.subtract(load_single(cycle_count),
                             arithmetic.multiply(load_int16(kSplitBase), load_single(high_part)));
}

Extended step_quotient(numeric::Arithmetic& arithmetic, float crystal_hz, float f) {
  const Extended product = arithmetic.multiply(load_single(f), load_int16(kStepDivisor));
  return arithmetic.subtract(arithmetic.divide(load_single(crystal_hz), product),
                             load_int16(kStepOffset));
}

// The rounding statement shared by both counts: a fraction strictly above one
// half rounds the stored floor up; exactly one half stays down.
float round_up_above_half(numeric::Arithmetic& arithmetic, Extended exact, float floor) {
  if (arithmetic.greater(arithmetic.subtract(exact, load_single(floor)),
                         load_double(kRoundingThreshold))) {
    return arithmetic.store(arithmetic.add(load_single(floor), load_int16(kOne)));
  }
  return floor;
}

}  // namespace

SplitCount split_count(numeric::Arithmetic& arithmetic, numeric::FaultExit& faults,
                       numeric::ProgramPosition position, float crystal_hz, float f) {
  const float cycle_count = arithmetic.store(arithmetic.divide(
      arithmetic.divide(load_single(crystal_hz), load_int16(kCyclesPerCount)), load_single(f)));
  faults.statement_end_check(position);

  SplitCount count;
  count.high_part = arithmetic.store(
      arithmetic.floor(arithmetic.divide(load_single(cycle_count), load_int16(kSplitBase))));
  faults.statement_end_check(position);

  // Both statements evaluate the remainder from the same two singles. The
  // arithmetic is deterministic, so the second evaluation would give the same
  // value and the same flags; and as the first statement ended without a
  // fault, those flags are none. One evaluation serves both.
  const Extended rest = remainder(arithmetic, cycle_count, count.high_part);
  count.low_part = arithmetic.store(arithmetic.floor(rest));
  faults.statement_end_check(position);

  count.low_part = round_up_above_half(arithmetic, rest, count.low_part);
  faults.statement_end_check(position);
  return count;
}

float step_count(numeric::Arithmetic& arithmetic, numeric::FaultExit& faults,
                 numeric::ProgramPosition position, float crystal_hz, float f) {
  // One evaluation of the quotient serves both statements, as the remainder
  // does in split_count.
  const Extended quotient = step_quotient(arithmetic, crystal_hz, f);
  float count = arithmetic.store(arithmetic.floor(quotient));
  faults.statement_end_check(position);

  count = round_up_above_half(arithmetic, quotient, count);
  faults.statement_end_check(position);
  return count;
}

}  // namespace counttab::app
