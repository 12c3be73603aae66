#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "machine_arithmetic.hpp"
#include "number_properties.hpp"

namespace counttab::numeric {
namespace {

struct Failure {
  std::uint32_t bits;
  const char* what;
};

// Checks the singles from `first` to `last` (inclusive) and keeps the first few failures.
void check_range(std::uint32_t first, std::uint32_t last, std::uint64_t& failure_count,
                 std::vector<Failure>& failures) {
  extended::FloatingPoint& floating_point = testing::machine_floating_point();
  Arithmetic arithmetic{floating_point};
  for (std::uint32_t bits = first;; ++bits) {
    if (const char* what = fuzz::number_text_round_trip_failure(arithmetic, bits)) {
      if (++failure_count <= 10) failures.push_back({bits, what});
    }
    if (bits == last) break;
  }
}

// Every one of the 2^32 single bit patterns, split across two threads.
TEST(NumberTextExhaustive, EverySingleRoundTrips) {
  constexpr std::uint32_t kHalf = 0x80000000U;
  std::uint64_t counts[2] = {0, 0};
  std::vector<Failure> failures[2];
  std::thread positive(check_range, 0U, kHalf - 1, std::ref(counts[0]), std::ref(failures[0]));
  check_range(kHalf, 0xFFFFFFFFU, counts[1], failures[1]);
  positive.join();

  EXPECT_EQ(counts[0] + counts[1], 0U);
  for (const auto& half : failures) {
    for (const Failure& failure : half) {
      ADD_FAILURE() << std::hex << failure.bits << ": " << failure.what;
    }
  }
}

}  // namespace
}  // namespace counttab::numeric
