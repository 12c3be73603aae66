/*
 * Checks the text the report is made of. exact_decimal is tested against fixed cases and against
 * the standard fixed format. report_text is checked for its whole layout and for its characters.
 * ppm_text and magnitude_ppm_text are checked against printf's rounding, and RunRecorder against
 * its trimming of entry lines. Reports are built by hand with row() and sample_report(), so these
 * tests run no program.
 */
#include "report/report_text.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cxx20_stand_ins.hpp"
#include "report/exact_decimal.hpp"
#include "report/figure_text.hpp"
#include "report/run_record.hpp"

namespace counttab::report {
namespace {

TEST(ExactDecimalTest, ShowsTheStoredSingleExactly) {
  // Each single is written with every decimal digit of its binary value: 0.1F is not one tenth.
  // 16777217 comes out as 16777216 because above 2^24 singles are two apart.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0F, "0"},
      {12000000.0F, "12000000"},
      {3579545.45F, "3579545.5"},
      {0.1F, "0.100000001490116119384765625"},
      {-0.75F, "-0.75"},
      {16777217.0F, "16777216"},
      {1e10F, "10000000000"},
      {std::numeric_limits<float>::max(), "340282346638528859811704183484516925440"},
  };
  for (const auto& c : cases) EXPECT_EQ(exact_decimal(c.value), c.text);
}

TEST(ExactDecimalTest, TheSmallestSubnormalHas149Places) {
  // denorm_min is 2^-149, and 2^-n has exactly n decimal places, so the text is "0." and 149
  // places, the last a 5.
  const std::string text = exact_decimal(std::numeric_limits<float>::denorm_min());
  ASSERT_EQ(text.size(), 2U + 149U);
  EXPECT_EQ(text.substr(0, 2 + 44), "0." + std::string(44, '0'));
  EXPECT_EQ(text.substr(2 + 44, 8), "14012984");
  EXPECT_EQ(text.back(), '5');
}

// The standard library's fixed format with every place a single can have,
// its trailing zeros cut: an independent way to the same digits.
std::string fixed_with_149_places(float value) {
  // 200 bytes hold the longest text: the largest single has 39 integer digits, and a sign, the
  // point and 149 places bring it to 190.
  std::array<char, 200> text{};
  const auto end =
      cxx20::to_chars_fixed(text.data(), text.data() + text.size(), double{value}, 149).ptr;
  std::string digits(text.data(), end);
  // Text without a point is returned as it is.
  if (digits.find('.') == std::string::npos) return digits;
  // Trailing zeros go, then a bare point, so "12000000.000…" becomes "12000000", the form
  // exact_decimal uses.
  digits.erase(digits.find_last_not_of('0') + 1);
  if (digits.back() == '.') digits.pop_back();
  return digits;
}

TEST(ExactDecimalTest, AgreesWithTheStandardFixedFormatOnEveryExponentAndRandomSingles) {
  std::vector<std::uint32_t> patterns;
  // Covers every biased exponent from 0 to 0xFF, each with six fractions at the ends and in
  // between and with both signs: 256 × 6 × 2 = 3072 patterns, zeros and subnormals among them.
  for (std::uint32_t biased = 0; biased <= 0xFF; ++biased) {
    for (const std::uint32_t fraction : {0x0U, 0x1U, 0x2U, 0x400000U, 0x7FFFFFU, 0x123457U}) {
      for (const std::uint32_t sign : {0x0U, 0x80000000U}) {
        patterns.push_back(sign | biased << 23 | fraction);
      }
    }
  }
  // The fixed seed gives the same 100000 random patterns on every run.
  std::mt19937 random(17);
  for (int i = 0; i < 100000; ++i) patterns.push_back(static_cast<std::uint32_t>(random()));
  for (const std::uint32_t bits : patterns) {
    const auto value = cxx20::bit_cast<float>(bits);
    // ASSERT stops at the first mismatch and shows its bit pattern in hex.
    ASSERT_EQ(exact_decimal(value), fixed_with_149_places(value)) << std::hex << bits;
  }
}

std::vector<std::string> lines_of(const std::string& text) {
  // getline drops each line end, so a text that ends in '\n' gives no empty last line.
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Builds a ReportRow from its parts: `typed` is the line as entered, `stored` the single kept for
// it, and nullopt means no figure.
ReportRow row(int line, std::string_view name, std::string typed, float stored,
              std::vector<std::string> items, std::optional<double> whole, std::optional<double> hz,
              std::optional<double> ppm, std::vector<ByteNote> notes = {}) {
  return {.listing_line = line,
          .value_name = name,
          .value = {std::move(typed), stored},
          .listing_items = std::move(items),
          .whole_count = whole,
          .frequency_hz = hz,
          .error_ppm = ppm,
          .notes = std::move(notes)};
}

// Two bands that together hold an empty typed line, a row without a whole count, a low part of
// 256, and a row with two notes and no figures, so the layout test meets each kind of cell.
Report sample_report() {
  Report report;
  report.crystal = {"3579545.45 Hz", 3579545.5F};
  report.sections.push_back(
      {.band = 1,
       .first_listing_line = 1,
       .last_listing_line = 7,
       .rows = {row(1, "low lo", "1000", 1000, {" 3 ", " 232 "}, 1000, 1000, 0),
                row(5, "low", "", 0.1F, {" 59 "}, std::nullopt, 504.03225806451616,
                    8064.516129032258)}});
  report.sections.push_back(
      {.band = 2,
       .first_listing_line = 8,
       .last_listing_line = 14,
       .rows = {row(8, "low lo", "1", 1, {" 1 ", " 256 "}, 512, 0.99934895833333337,
                    -651.04166666662786, {{"low part", "256", ByteProblem::kRemainder256}}),
                row(12, "high", "-500", -500, {"-66 "}, std::nullopt, std::nullopt, std::nullopt,
                    {{"step count", "-200", ByteProblem::kBelowMinus128},
                     {"step count", "1E+016", ByteProblem::kENotation}})}});
  return report;
}

TEST(ReportTextTest, WholeLayout) {
  const std::vector<std::string> expected = {
      "counttab report: what the counts in P1 stand for",
      "Frequencies and errors are worked out in double precision, apart from the",
      "arithmetic that makes P1; the counts are P1's own.",
      "",
      "crystal: typed 3579545.45 Hz, stored 3579545.5 Hz",
      "",
      "band 1, P1 lines 1 to 7",
      // The columns fit the longest cell of either band.
      ("line  value   typed    stored                         in P1      whole  gives Hz      "
       "error ppm"),
      ("   1  low lo  1000     1000                            3 , 232    1000  1000           "
       "       0"),
      ("   5  low     (empty)  0.100000001490116119384765625   59               504.0322581     "
       "+8064.5"),
      "",
      "band 2, P1 lines 8 to 14",
      ("line  value   typed    stored                         in P1      whole  gives Hz      "
       "error ppm"),
      ("   8  low lo  1        1                               1 , 256     512  0.9993489583     "
       "-651.0"),
      "      note: low part 256 is not a byte (remainder rounded up, nothing carried)",
      ("  12  high    -500     -500                           -66               none               "
       "none"),
      "      note: step count -200 is below -128",
      "      note: step count 1E+016 is in E-notation, not a whole number in plain digits",
      "",
      "notes (P1 items db will not take as a byte): 3",
  };
  EXPECT_EQ(lines_of(report_text(sample_report())), expected);
}

TEST(ReportTextTest, EndsWithALineEndAndHoldsOnlyPrintableAscii) {
  const std::string text = report_text(sample_report());
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  for (const char c : text) {
    EXPECT_TRUE(c == '\n' || (c >= 32 && c <= 126)) << static_cast<int>(c);
  }
}

// An error that rounds to nothing at a tenth of a ppm is 0, without a sign.
TEST(ReportTextTest, ErrorsShowTheirSignHugeOnesAnExponentAndNoneIsZero) {
  const struct {
    double ppm;
    std::string_view shown;
  } cases[] = {{0.04, "0"},    {-0.04, "0"},    {-0.0499, "0"},   {0.0, "0"},
               {0.06, "+0.1"}, {-0.06, "-0.1"}, {-50.0, "-50.0"}, {2.5e20, "+2.500e+20"}};
  Report report;
  // With no crystal set, the rows still start at index 8, after the same title, crystal, band and
  // column lines as in the whole layout.
  report.sections.push_back({.band = 1, .first_listing_line = 1, .last_listing_line = 7});
  for (const auto& c : cases) {
    report.sections[0].rows.push_back(row(1, "low lo", "1", 1, {" 1 ", " 0 "}, 256, 1, c.ppm));
  }
  const auto lines = lines_of(report_text(report));
  ASSERT_GE(lines.size(), 8 + std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Two blanks before the figure show that no minus stands in front of it. The second check also
    // rules out "-0" and the like.
    EXPECT_TRUE(lines[8 + i].ends_with("  " + std::string(cases[i].shown))) << lines[8 + i];
    EXPECT_FALSE(lines[8 + i].ends_with("-" + std::string(cases[i].shown))) << lines[8 + i];
  }
  // Errors alone make no notes.
  EXPECT_EQ(lines.back(), "notes (P1 items db will not take as a byte): 0");
}

// The plain figures are printf's "%+.1f" and "%.1f" of the exact double,
// halves to even: random values over every magnitude below 10^9, exact ties,
// the largest values that still round below 10^9 and those that round to it.
TEST(ReportTextTest, PlainFiguresAreRoundedAsPrintfRoundsThem) {
  // snprintf returns the length it wrote. These figures stay far below 64 characters, so the whole
  // text fits.
  const auto printf_text = [](const char* format, double value) {
    std::array<char, 64> text{};
    const int size = std::snprintf(text.data(), text.size(), format, value);
    return std::string(text.data(), static_cast<std::size_t>(size));
  };
  std::vector<double> values{0.25,
                             -0.25,
                             0.75,
                             2.5e-1 + 1,
                             0.05,
                             0.15,
                             1.25,
                             -1.75,
                             999999999.9,
                             999999999.95,
                             -999999999.96,
                             5e-324,
                             -5e-324,
                             1e-17,
                             0.049999999999999996,
                             1e9 - 1e-7,
                             std::nextafter(1e9, 0.0),
                             123456789.25};
  std::mt19937_64 random(11);
  // ldexp of a value in [0.5, 1) with exponents from -1080 to 30 gives zeros, subnormals and
  // values up to just under 2^30. Those at 1e9 or above are halved, which puts them below 2^29,
  // under 1e9.
  std::uniform_int_distribution<int> exponent(-1080, 30);
  std::uniform_real_distribution<double> unit(0.5, 1.0);
  for (int i = 0; i < 200000; ++i) {
    const double value = std::ldexp(unit(random), exponent(random));
    values.push_back(value < 1e9 ? value : value / 2);
    // Each value is also tried with its sign flipped.
    values.push_back(-values.back());
  }
  // Multiples of 0.05 from 0 to 999.95, each with a 5 in decimal after the tenths.
  for (int tenths = 0; tenths < 20000; ++tenths) values.push_back(tenths / 20.0);
  for (const double value : values) {
    ASSERT_LT(std::fabs(value), 1e9);
    const std::string plus = printf_text("%+.1f", value);
    // ppm_text must equal "%+.1f", except that either signed zero becomes a plain "0".
    EXPECT_EQ(ppm_text(value), plus == "+0.0" || plus == "-0.0" ? "0" : plus) << value;
    const std::string plain = printf_text("%.1f", value);
    // magnitude_ppm_text must equal "%.1f", with only "0.0" turned into "0".
    EXPECT_EQ(magnitude_ppm_text(value), plain == "0.0" ? "0" : plain) << value;
  }
}

TEST(RunRecorderTest, KeepsTheEntryLineWithoutItsOuterBlanks) {
  RunRecorder recorder;
  // Leading and trailing blanks and tabs go. An all-blank line leaves empty text, while the stored
  // number is kept as given.
  recorder.value_entered("  12000000 Hz  ", 12000000);
  recorder.value_entered("\t 1.5E3", 1500);
  recorder.value_entered("   ", 0);
  recorder.counts_computed(3, 232);
  const RunRecord& record = recorder.record();
  ASSERT_EQ(record.entries.size(), 3U);
  EXPECT_EQ(record.entries[0].typed, "12000000 Hz");
  EXPECT_EQ(record.entries[0].stored, 12000000);
  EXPECT_EQ(record.entries[1].typed, "1.5E3");
  EXPECT_EQ(record.entries[2].typed, "");
  ASSERT_EQ(record.count_lines.size(), 1U);
  EXPECT_EQ(record.count_lines[0].first, 3);
  EXPECT_EQ(record.count_lines[0].second, 232);
}

}  // namespace
}  // namespace counttab::report
