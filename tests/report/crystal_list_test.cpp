#include "report/crystal_list.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace counttab::report {
namespace {

std::vector<float> crystals_of(const std::string& text) {
  const auto parsed = parse_crystal_list(text);
  if (const auto* error = std::get_if<CrystalLineError>(&parsed)) {
    ADD_FAILURE() << crystal_line_error_text(*error);
    return {};
  }
  return std::get<std::vector<float>>(parsed);
}

TEST(CrystalListTest, ReadsOneFrequencyALineAsAnEntryWould) {
  EXPECT_EQ(crystals_of("11059200\n  3579545.45 \t\r\n\n1.8432E6\r\n\t\n4.194304D6"),
            (std::vector<float>{11059200, 3579545.5F, 1843200, 4194304}));
  EXPECT_EQ(crystals_of(""), std::vector<float>{});
  EXPECT_EQ(crystals_of("\n \n"), std::vector<float>{});
}

TEST(CrystalListTest, AMalformedLineIsNamedWithItsProblem) {
  const struct {
    std::string text;
    std::size_t line;
    std::string shown;
    CrystalLineProblem problem;
  } cases[] = {
      {"12000000\n12 MHz\n", 2, "12 MHz", CrystalLineProblem::kNotANumber},
      {"\n\n  x\r\n", 3, "  x", CrystalLineProblem::kNotANumber},
      {"4000000\n4,000,000\n", 2, "4,000,000", CrystalLineProblem::kNotANumber},
      {"1e39", 1, "1e39", CrystalLineProblem::kBeyondSingle},
      {"8000000\n0\n", 2, "0", CrystalLineProblem::kNotAboveZero},
      {"-4000000", 1, "-4000000", CrystalLineProblem::kNotAboveZero},
      // Below the normal range: the coprocessor model would keep it, the
      // software model store zero; refused under either.
      {"1e-40", 1, "1e-40", CrystalLineProblem::kNotAboveZero},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_crystal_list(c.text);
    const auto* error = std::get_if<CrystalLineError>(&parsed);
    ASSERT_NE(error, nullptr) << c.text;
    EXPECT_EQ(error->line, c.line) << c.text;
    EXPECT_EQ(error->text, c.shown) << c.text;
    EXPECT_EQ(error->problem, c.problem) << c.text;
  }
  EXPECT_EQ(crystal_line_error_text({2, "12 MHz", CrystalLineProblem::kNotANumber}),
            "line 2: '12 MHz' is not a frequency in hertz");
}

// Typed in a run, each listed crystal gives the very single the table uses.
TEST(CrystalListTest, StandardCrystalsAreTheSinglesTheirDigitsGive) {
  const std::vector<float> standard = standard_crystals();
  std::string digits;
  for (const float crystal_hz : standard) digits += std::to_string(std::lround(crystal_hz)) + "\n";
  EXPECT_EQ(crystals_of(digits), standard);
  EXPECT_TRUE(std::is_sorted(standard.begin(), standard.end()));
  EXPECT_EQ(standard.front(), 1e6F);
  EXPECT_EQ(standard.back(), 40e6F);
  for (const float named :
       {1843200.0F, 2457600.0F, 3579545.0F, 3686400.0F, 4096000.0F, 4194304.0F, 4915200.0F,
        6144000.0F, 7372800.0F, 9830400.0F, 11059200.0F, 12288000.0F, 14318180.0F, 14745600.0F,
        18432000.0F, 19660800.0F, 22118400.0F, 25000000.0F, 32000000.0F}) {
    EXPECT_NE(std::find(standard.begin(), standard.end(), named), standard.end()) << named;
  }
}

}  // namespace
}  // namespace counttab::report
