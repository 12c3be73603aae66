#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "defined_decimal_form.hpp"
#include "extended/extended.hpp"
#include "machine_arithmetic.hpp"
#include "number_properties.hpp"
#include "numeric/decimal_value.hpp"
#include "platform/cxx20_stand_ins.hpp"

namespace counttab::numeric {
namespace {

struct Failure {
  std::uint32_t bits;
  const char* what;
};

// What a check says of one single bit pattern: nullptr when it passes.
using SingleCheck = std::function<const char*(std::uint32_t bits)>;

// Checks the singles from `first` to `last` (inclusive) and keeps the first few failures.
void check_range(const SingleCheck& check, std::uint32_t first, std::uint32_t last,
                 std::uint64_t& failure_count, std::vector<Failure>& failures) {
  for (std::uint32_t bits = first;; ++bits) {
    if (const char* what = check(bits)) {
      if (++failure_count <= 10) failures.push_back({bits, what});
    }
    if (bits == last) break;
  }
}

// Every one of the 2^32 single bit patterns, split across two threads, each
// with a check of its own from `make_check`.
void check_every_single(const std::function<SingleCheck()>& make_check) {
  constexpr std::uint32_t kHalf = 0x80000000U;
  std::uint64_t counts[2] = {0, 0};
  std::vector<Failure> failures[2];
  std::thread positive(check_range, make_check(), 0U, kHalf - 1, std::ref(counts[0]),
                       std::ref(failures[0]));
  check_range(make_check(), kHalf, 0xFFFFFFFFU, counts[1], failures[1]);
  positive.join();

  EXPECT_EQ(counts[0] + counts[1], 0U);
  for (const auto& half : failures) {
    for (const Failure& failure : half) {
      ADD_FAILURE() << std::hex << failure.bits << ": " << failure.what;
    }
  }
}

TEST(NumberTextExhaustive, EverySingleRoundTrips) {
  check_every_single([] {
    return
        [arithmetic = std::make_shared<Arithmetic>(counttab::testing::machine_floating_point())](
            std::uint32_t bits) { return fuzz::number_text_round_trip_failure(*arithmetic, bits); };
  });
}

// The digits and exponent, not only a text that reads back to the same single.
TEST(NumberTextExhaustive, EverySingleHasTheDefinedDecimalForm) {
  check_every_single([] {
    return [](std::uint32_t bits) -> const char* {
      const extended::Extended value = extended::load_single(cxx20::bit_cast<float>(bits));
      if (!value.is_finite()) return nullptr;
      const DecimalValue form = decimal_value(value);
      const DecimalValue defined = testing::defined_decimal_form(value);
      if (form.digits != defined.digits) return "other digits";
      if (form.digit_count != defined.digit_count) return "another digit count";
      return form.exponent != defined.exponent ? "another exponent" : nullptr;
    };
  });
}

}  // namespace
}  // namespace counttab::numeric
