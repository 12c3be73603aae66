/*
 * Checks the number item text that number_item_text_with makes on each digit path in
 * testing::EveryDigitPath. Each text has a leading blank or minus sign and a trailing blank. Whole
 * numbers print as plain digits, fractions drop the leading zero and trailing zeros, and other
 * values take 16 significant digits with a signed three-digit E exponent. Negative zero prints as
 * " 0 ", and infinities and NaNs give no text.
 */
#include "numeric/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "every_digit_path.hpp"
#include "platform/cxx20_stand_ins.hpp"

namespace counttab::numeric {
namespace {

using extended::load_single;

// Every case on each digit path.
template <class Digits>
class NumberTextTest : public ::testing::Test {
 protected:
  // Renders "(no text)" where the path gives none, so a missing text fails the comparison with a
  // readable value instead of being dereferenced.
  std::string text_of(extended::Extended value) {
    const auto text = number_item_text_with<Digits>(value);
    return text ? std::string(text->view()) : "(no text)";
  }
};
// DigitPathName names each instantiation after its digit path, so a failure shows which path
// broke.
TYPED_TEST_SUITE(NumberTextTest, testing::EveryDigitPath, testing::DigitPathName);

// Each expected text shows the single's exact value. 0.1F prints as .1000000014901161, and 1e15F
// as its true value 999999986991104. Whole singles up to 9999999198822400 stay plain, while 1e16F
// turns scientific.
TYPED_TEST(NumberTextTest, SinglesOfTheConversionTable) {
  const struct {
    float value = 0;
    std::string_view text;
  } cases[] = {
      {0.0F, " 0 "},
      {-0.0F, " 0 "},
      {1, " 1 "},
      {-1, "-1 "},
      {3, " 3 "},
      {255, " 255 "},
      {256, " 256 "},
      {4095, " 4095 "},
      {65535, " 65535 "},
      {1000000, " 1000000 "},
      {9999999, " 9999999 "},
      {16777216, " 16777216 "},
      {1e10F, " 10000000000 "},
      {1e15F, " 999999986991104 "},
      {0x1p52F, " 4503599627370496 "},
      {9999999198822400.0F, " 9999999198822400 "},
      {1e16F, " 1.000000027256422E+016 "},
      {0x1p60F, " 1.152921504606847E+018 "},
      {1e20F, " 1.000000020040877E+020 "},
      {std::numeric_limits<float>::max(), " 3.402823466385289E+038 "},
      {-std::numeric_limits<float>::max(), "-3.402823466385289E+038 "},
      {0.5F, " .5 "},
      {-0.75F, "-.75 "},
      {1.5F, " 1.5 "},
      {0.1F, " .1000000014901161 "},
      {std::nextafter(0.1F, 0.0F), " 9.999999403953552E-002 "},
      {123.456F, " 123.4560012817383 "},
      {1234567.8F, " 1234567.75 "},
      {0.0625F, " 6.25E-002 "},
      {0.05F, " 5.000000074505806E-002 "},
      {0.001F, " 1.000000047497451E-003 "},
      // The extremes of the range and a few more forms.
      {std::numeric_limits<float>::denorm_min(), " 1.401298464324817E-045 "},
      {std::numeric_limits<float>::min(), " 1.175494350822288E-038 "},
      {0.25F, " .25 "},
      {100.5F, " 100.5 "},
      {8388607.5F, " 8388607.5 "},
      {0x1p-11F, " 4.8828125E-004 "},
      {1e-4F, " 9.999999747378752E-005 "},
  };
  // Streams the bit pattern on failure, so 0.0F and -0.0F, which compare equal as floats, can
  // still be told apart.
  for (const auto& c : cases) {
    EXPECT_EQ(this->text_of(load_single(c.value)), c.text)
        << cxx20::bit_cast<std::uint32_t>(c.value);
  }
}

TYPED_TEST(NumberTextTest, FailureMessageNumbers) {
  // load_uint64 reaches whole numbers that a single cannot hold exactly, such as 4294967295.
  EXPECT_EQ(this->text_of(extended::load_uint64(11)), " 11 ");
  EXPECT_EQ(this->text_of(extended::load_uint64(270)), " 270 ");
  EXPECT_EQ(this->text_of(extended::load_uint64(4294967295U)), " 4294967295 ");
  // Past 2^52 whole numbers take the 16-digit path; a 17th digit from the
  // rounding carries into the exponent.
  EXPECT_EQ(this->text_of(extended::load_uint64(9999999999999999999U)), " 1E+019 ");
  // 2^52 + 1 is exact in the 64-bit significand and takes exactly 16 digits, so it prints in full
  // with no rounding.
  EXPECT_EQ(this->text_of(extended::load_uint64(4503599627370497U)), " 4503599627370497 ");
}

TYPED_TEST(NumberTextTest, NanAndInfinityHaveNoText) {
  for (float value :
       {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::signaling_NaN()}) {
    // All four, including both signs of infinity and both NaN kinds, must give nullopt rather than
    // some spelled-out form.
    EXPECT_FALSE(number_item_text_with<TypeParam>(load_single(value)).has_value());
  }
}

}  // namespace
}  // namespace counttab::numeric
