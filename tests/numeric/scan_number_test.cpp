/*
 * Tests scan_number and skip_leading_blanks on typed entry lines. It checks the value each line
 * stores as a single, in decimal with E or D exponents and in the &H, &O, &Q, bare & and &B radix
 * forms. It also covers the two subnormal store models, where a scan stops and when it is
 * malformed, and that any byte string is read within its bounds. Values reach a single through
 * Arithmetic::store, whose pending fault marks a store that failed.
 */
#include "numeric/scan_number.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "machine_arithmetic.hpp"
#include "numeric/arithmetic.hpp"
#include "platform/cxx20_stand_ins.hpp"

namespace counttab::numeric {
namespace {

using extended::Extended;

// Compares floats by bit pattern, so cases store exactly and -0.0F differs from 0.0F.
constexpr std::uint32_t bits(float value) {
  return cxx20::bit_cast<std::uint32_t>(value);
}

class ScanNumberTest : public ::testing::Test {
 protected:
  // The value an entry line gives once stored, or nullopt when the store faults.
  std::optional<std::uint32_t> stored(Arithmetic& model, std::string_view line) {
    // The scan uses the overload without an arithmetic, so only the store goes through `model`,
    // and the store model alone decides subnormal and overflow handling.
    const float value = model.store(scan_number(skip_leading_blanks(line)).value);
    // Any nonzero pending fault counts as a failed store and is reported as nullopt.
    if (model.pending_fault().take() != 0) return std::nullopt;
    return bits(value);
  }

  extended::FloatingPoint& floating_point = testing::machine_floating_point();
  Arithmetic arithmetic{floating_point};
};

// Malformed texts store 0, and so do texts that stop before any digit such as "1E", "2.5D-" and
// "-&H10". Eighteen digits are accepted, but a 19th, even a leading zero, makes the text store 0.
// 3.40282356E38 still stores the largest single, while 3.40282357E38 and 1E306 fault at the store.
TEST_F(ScanNumberTest, TypedEntryLines) {
  constexpr float kLargest = std::numeric_limits<float>::max();
  const struct {
    std::string_view line;
    // Radix forms give 16-bit two's-complement integers: &HFFFF stores -1 and &H8000 stores
    // -32768. A 17th bit, as in &H10000, stores 0.
    std::optional<std::uint32_t> stored;  // nullopt: fault 6 at the store
  } cases[] = {
      {"", bits(0)},
      {"    ", bits(0)},
      {"   42", bits(42)},
      {" \t\n7", bits(7)},
      {"12.5", bits(12.5F)},
      {"0.1", 0x3DCCCCCDU},
      {"-.5", bits(-0.5F)},
      {"-0", bits(-0.0F)},
      {"1.E5", bits(1e5F)},
      {"1e5", bits(1e5F)},
      {"1D5", bits(1e5F)},
      {"1d+05", bits(1e5F)},
      {"1.5E+3", bits(1500)},
      {"1,000", bits(1)},
      {"1 000", bits(1)},
      {"12abc", bits(12)},
      {"1.2.3", bits(1.2F)},
      {"abc", bits(0)},
      {",5", bits(0)},
      {"--5", bits(0)},
      {"+", bits(0)},
      {"-", bits(0)},
      {".", bits(0)},
      {"- 5", bits(0)},
      {"1E", bits(0)},
      {"1e+", bits(0)},
      {"2.5D-", bits(0)},
      {"000000000000000001", bits(1)},
      {"0000000000000000001", bits(0)},
      {"1.00000000000000000", bits(1)},
      {"1.000000000000000000", bits(0)},
      {"123456789012345678", bits(123456789012345678.0F)},
      {"1E0000000000005", bits(1e5F)},
      {"1E307", bits(0)},
      {"1E-307", bits(0)},
      {"1E325", bits(0)},
      {"3.4028235E38", bits(kLargest)},
      {"3.40282356E38", bits(kLargest)},
      {"-3.40282356E38", bits(-kLargest)},
      {"3.40282357E38", std::nullopt},
      {"3.5E38", std::nullopt},
      {"1E39", std::nullopt},
      {"1E306", std::nullopt},
      {"0.5E307", std::nullopt},
      {"1E-50", bits(0)},
      {"1E-306", bits(0)},
      {"&H1F", bits(31)},
      {"&h1f", bits(31)},
      {"&HFFFF", bits(-1)},
      {"&O177777", bits(-1)},
      {"&177777", bits(-1)},
      {"&H8000", bits(-32768)},
      {"&H7FFF", bits(32767)},
      {"&H10000", bits(0)},
      {"&O777", bits(511)},
      {"&Q777", bits(511)},
      {"&777", bits(511)},
      {"&B101", bits(5)},
      {"&HG", bits(0)},
      {"&O8", bits(0)},
      {"&B2", bits(0)},
      {"&", bits(0)},
      {"&H", bits(0)},
      {"-&H10", bits(0)},
  };
  // The quoted line in the failure message makes blank-only and empty lines visible.
  for (const auto& c : cases) {
    EXPECT_EQ(stored(arithmetic, c.line), c.stored) << '"' << c.line << '"';
  }
}

// 1E-45 rounds to the smallest subnormal when subnormals are kept but to zero when they are
// flushed. The smallest normal single survives flushing unchanged.
TEST_F(ScanNumberTest, TheSmallestSubnormalDependsOnTheStoreModel) {
  Arithmetic flushing{floating_point, SubnormalStores::kFlushed};
  EXPECT_EQ(stored(arithmetic, "1E-45"), bits(std::numeric_limits<float>::denorm_min()));
  EXPECT_EQ(stored(flushing, "1E-45"), bits(0));
  EXPECT_EQ(stored(flushing, "1.1754944E-38"), bits(std::numeric_limits<float>::min()));
}

// length counts the bytes that form the number. The scan stops at a comma, a second point or E, or
// a digit outside the radix. The scan does not skip blanks itself, so " 1" is malformed with
// length 0. A malformed scan still reports how far it read.
TEST_F(ScanNumberTest, WhereTheNumberEndsAndWhetherItIsMalformed) {
  const struct {
    std::string_view text;
    bool malformed;
    std::size_t length;
  } cases[] = {
      {"42", false, 2},
      {"1,000", false, 1},
      {"-.5x", false, 3},
      {"1.2.3", false, 3},
      {"1E5E", false, 3},
      {"1e-0 ", false, 4},
      {"5.", false, 2},
      {"&HfF,", false, 4},
      {"&B1012", false, 5},
      {"&7778", false, 4},
      {"", true, 0},
      {" 1", true, 0},
      {"x", true, 0},
      {"+", true, 1},
      {"+-5", true, 1},
      {".", true, 1},
      {"1E", true, 2},
      {"1E+x", true, 3},
      {"1E0325", true, 6},
      {"1E307", true, 5},
      {"&", true, 1},
      {"&H", true, 2},
      {"&HG", true, 2},
      {"&H10000", true, 7},
      {"0000000000000000001", true, 19},
  };
  for (const auto& c : cases) {
    const ScannedNumber scanned = scan_number(c.text);
    EXPECT_EQ(scanned.malformed, c.malformed) << '"' << c.text << '"';
    EXPECT_EQ(scanned.length, c.length) << '"' << c.text << '"';
    // Only malformed scans must give the zero Extended; the values of well-formed scans are
    // checked by the stored cases above.
    if (c.malformed) {
      EXPECT_EQ(scanned.value, Extended{}) << '"' << c.text << '"';
    }
  }
}

TEST(SkipLeadingBlanks, SkipsSpaceTabAndLineFeedOnly) {
  EXPECT_EQ(skip_leading_blanks(" \t\n 1 2"), "1 2");
  // A carriage return is not a blank, so the text comes back untouched.
  EXPECT_EQ(skip_leading_blanks("\r1"), "\r1");
  EXPECT_EQ(skip_leading_blanks(" \t\n"), "");
  EXPECT_EQ(skip_leading_blanks(""), "");
}

// Scans `text` from a heap block of exactly its size, so that the address
// sanitizer catches any read past its end.
ScannedNumber scan_exactly_sized(std::string_view text) {
  // The block holds exactly the text with no terminator, so any read past the end touches memory
  // outside the allocation.
  const auto block = std::make_unique<char[]>(text.size());
  // An empty view may have a null data(), so memcpy is skipped rather than handed one.
  if (!text.empty()) std::memcpy(block.get(), text.data(), text.size());
  return scan_number({block.get(), text.size()});
}

// Whatever the bytes, the length must stay within the text, a malformed scan must give zero, and
// the value must never be an infinity or NaN.
void expect_sound_scan(std::string_view text) {
  const ScannedNumber scanned = scan_exactly_sized(text);
  ASSERT_LE(scanned.length, text.size());
  if (scanned.malformed) {
    ASSERT_EQ(scanned.value, Extended{});
  }
  ASSERT_TRUE(scanned.value.is_finite());
}

TEST_F(ScanNumberTest, AnyByteStringIsScannedWithinItsBounds) {
  // Covers all 256 one-byte and 65,536 two-byte strings.
  for (int first = 0; first < 256; ++first) {
    const char one[] = {static_cast<char>(first)};
    expect_sound_scan({one, 1});
    for (int second = 0; second < 256; ++second) {
      const char two[] = {static_cast<char>(first), static_cast<char>(second)};
      expect_sound_scan({two, 2});
    }
  }
  expect_sound_scan("");

  // Runs of 5000 digits in the mantissa, fraction, exponent and radix check that the scan stays in
  // bounds however long the run.
  const std::string longest_line(255, '9');
  const std::string many_digits = std::string(5000, '7');
  const std::string long_fraction = "1." + std::string(5000, '0');
  const std::string long_exponent = "1E" + std::string(5000, '0') + "5";
  const std::string long_radix = "&H" + std::string(5000, 'F');
  const std::string long_zeros_radix = "&B" + std::string(5000, '0') + "1";
  for (const std::string& text :
       {longest_line, many_digits, long_fraction, long_exponent, long_radix, long_zeros_radix}) {
    expect_sound_scan(text);
  }
  // 5000 digits is far past the 18-digit limit, so the text is malformed.
  EXPECT_TRUE(scan_number(many_digits).malformed);
  EXPECT_EQ(scan_number(long_exponent).value, extended::load_uint64(100000))
      << "leading zeros of an exponent do not count";
  // Leading zeros of a radix number do not count toward its 16 bits, so 5000 zeros and a 1 still
  // give 1.
  EXPECT_EQ(scan_number(long_zeros_radix).value, extended::load_uint64(1));

  // Random texts over the bytes the syntax cares about, and over all bytes.
  std::mt19937 random(20240611);
  // Even i draw bytes from the characters the number grammar reacts to, plus blank, comma and tab.
  // Odd i draw from all byte values.
  const std::string_view syntax = "0123456789+-.eEdD&HhOoQqBbAFaf ,\t";
  // Lengths run from 0 to 40 inclusive, so empty texts are drawn too.
  std::uniform_int_distribution<std::size_t> length(0, 40);
  for (int i = 0; i < 200000; ++i) {
    std::string text(length(random), ' ');
    for (char& c : text) {
      c = i % 2 == 0 ? syntax[random() % syntax.size()] : static_cast<char>(random());
    }
    expect_sound_scan(text);
  }
}

}  // namespace
}  // namespace counttab::numeric
