/*
 * Checks report::fault_value, which maps a fault's program position and the number of values taken
 * so far to the value to blame. Values are counted from the crystal as zero, and the answer is
 * none when the fault lies in file handling or the band is not yet complete. For example, position
 * 270 with 7 values taken gives value 1, but with only 3 taken it gives none.
 */
#include "report/fault_value.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>

#include "app/positions.hpp"

namespace counttab::testing {
namespace {

using namespace numeric::position_literals;

// values_taken is how many entries had been stored when the fault struck; value is the index
// expected back, or none.
struct FaultCase {
  const char* name = "";
  numeric::ProgramPosition position{};
  std::size_t values_taken = 0;
  std::optional<std::size_t> value;
};

// Positions as the failure messages show them; values counted from the crystal.
constexpr FaultCase kCases[] = {
    {"crystal beyond the single range", 19_at, 0, 0},
    {"first band's first value beyond the range", 162_at, 1, 1},
    {"second band's high frequency beyond the range", 247_at, 12, 12},
    {"first band's low lo count", 270_at, 7, 1},
    {"first band's high hi count", 744_at, 7, 4},
    {"first band's low frequency step count", 912_at, 7, 5},
    {"second band's high frequency step count", 1007_at, 13, 12},
    {"second band's low hi count", 428_at, 13, 8},
    {"P1 cannot be made", 44_at, 1, std::nullopt},
    {"a line of P1 cannot be written", 388_at, 7, std::nullopt},
    {"P1 cannot be closed", 142_at, 13, std::nullopt},
    {"a count position before a band is complete", 270_at, 3, std::nullopt},
};

TEST(FaultValueTest, AFaultIsTracedToTheValueWhoseStoreOrCountFailed) {
  for (const FaultCase& c : kCases) {
    EXPECT_EQ(report::fault_value(c.position, c.values_taken), c.value) << c.name;
  }
}

}  // namespace
}  // namespace counttab::testing
