#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

#include "defined_decimal_form.hpp"
#include "extended/extended.hpp"
#include "machine_arithmetic.hpp"
#include "number_properties.hpp"
#include "numeric/decimal_value.hpp"
#include "numeric/digit_paths.hpp"
#include "numeric/number_text.hpp"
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

#if COUNTTAB_HAS_SSE2_DIGITS
// The program here takes the SSE2 digit path, which the test above checks. The
// portable path's texts cost nearly the round trip's time again, so it is
// checked on a sample where the text changes form, and on every 17th single
// besides: its text of each must scan back to the single and equal the SSE2 one.
constexpr std::uint32_t kSampleStride = 17;
constexpr std::int32_t kEdgeSingles = 1024;
constexpr std::int32_t kSignificandEnd = 1 << 23;

// For each exponent field, the significand of the single nearest to the power
// of ten inside its binade, or -1 where there is none.
const auto power_of_ten_significands = [] {
  std::array<std::int32_t, 256> significands{};
  significands.fill(-1);
  for (int power = -38; power <= 38; ++power) {
    const auto bits = cxx20::bit_cast<std::uint32_t>(static_cast<float>(std::pow(10.0, power)));
    significands[bits >> 23] = static_cast<std::int32_t>(bits % kSignificandEnd);
  }
  return significands;
}();

// Every 17th single; every subnormal; the first and last singles of every
// binade (the powers of two, the largest single and the ends of the specials);
// the singles next to every power of ten, where the point moves and the
// scientific form starts or stops; and the singles of at most 8 significant
// bits, whose decimal digits end in long runs of zeros.
bool sampled(std::uint32_t bits) {
  const std::uint32_t exponent = bits >> 23 & 0xFF;
  const auto significand = static_cast<std::int32_t>(bits % kSignificandEnd);
  const std::int32_t power_of_ten = power_of_ten_significands[exponent];
  return bits % kSampleStride == 0 || exponent == 0 || (bits & 0xFFFF) == 0 ||
         significand < kEdgeSingles || significand >= kSignificandEnd - kEdgeSingles ||
         (power_of_ten >= 0 && std::abs(significand - power_of_ten) <= kEdgeSingles);
}

TEST(NumberTextExhaustive, SampledSinglesOnThePortablePath) {
  static_assert(std::is_same_v<BuildDigits, Sse2Digits>);
  check_every_single([] {
    return [arithmetic = std::make_shared<Arithmetic>(counttab::testing::machine_floating_point())](
               std::uint32_t bits) -> const char* {
      if (!sampled(bits)) return nullptr;
      if (const char* failure = fuzz::number_text_round_trip_failure(
              *arithmetic, bits, number_item_text_with<PortableDigits>)) {
        return failure;
      }
      const extended::Extended value = extended::load_single(cxx20::bit_cast<float>(bits));
      const std::optional<NumberText> portable = number_item_text_with<PortableDigits>(value);
      const std::optional<NumberText> sse2 = number_item_text_with<Sse2Digits>(value);
      if (portable.has_value() != sse2.has_value()) return "a text on one path only";
      return portable && portable->view() != sse2->view() ? "another text than SSE2's" : nullptr;
    };
  });
}
#endif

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
