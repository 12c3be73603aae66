/*
 * Replays stored fuzzer inputs as ordinary tests, handing each to the property check its fuzzer
 * uses. Each test also requires that at least one input was replayed, so an empty or missing input
 * set cannot pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "every_digit_path.hpp"
#include "fuzz_inputs.hpp"
#include "machine_arithmetic.hpp"
#include "number_properties.hpp"
#include "numeric/number_text.hpp"

namespace counttab::numeric {
namespace {

// Every seed and every input that ever made a number fuzzer fail, replayed
// through the fuzzer's own property.
class FuzzInputsTest : public ::testing::Test {
 protected:
  extended::FloatingPoint& floating_point = testing::machine_floating_point();
  Arithmetic arithmetic{floating_point};
};

TEST_F(FuzzInputsTest, ScanNumber) {
  const auto replayed = testing::replay_fuzz_inputs(
      "scan_number_fuzzer",
      [&](std::string_view bytes) { return fuzz::scan_number_failure(bytes); });
  EXPECT_GT(replayed, 0U) << "no inputs found";
}

// The number texts on each digit path.
template <class Digits>
class NumberTextFuzzInputsTest : public FuzzInputsTest {};
// The round trip runs on every digit path the build has.
TYPED_TEST_SUITE(NumberTextFuzzInputsTest, testing::EveryDigitPath, testing::DigitPathName);

TYPED_TEST(NumberTextFuzzInputsTest, RoundTrip) {
  const auto replayed =
      testing::replay_fuzz_inputs("number_text_fuzzer", [&](std::string_view bytes) {
        // Missing bytes stay zero, so an input shorter than four bytes still gives a defined bit
        // pattern.
        std::uint32_t bits = 0;
        std::memcpy(&bits, bytes.data(), std::min(bytes.size(), sizeof bits));
        // this-> is needed because arithmetic comes from a base that depends on TypeParam.
        return fuzz::number_text_round_trip_failure(this->arithmetic, bits,
                                                    number_item_text_with<TypeParam>);
      });
  EXPECT_GT(replayed, 0U) << "no inputs found";
}

}  // namespace
}  // namespace counttab::numeric
