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

// A byte-order mark at the start says how the text is written: UTF-8 is
// read past it, UTF-16 (either order) unit by unit, a character beyond ASCII
// one byte that is no ASCII, a last odd byte none. Elsewhere a mark is text.
TEST(CrystalListTest, AByteOrderMarkAtTheStartSaysHowTheListIsWritten) {
  const struct {
    std::string text;
    std::vector<float> crystals;
  } read[] = {
      {"\xEF\xBB\xBF"
       "12000000\r\n4000000",
       {12000000, 4000000}},
      {"\xEF\xBB\xBF", {}},
      {std::string("\xFF\xFE"
                   "1\0"
                   "2\0\r\0\n\0"
                   "3\0",
                   12),
       {12, 3}},
      {std::string("\xFE\xFF"
                   "\0"
                   "1\0"
                   "2\0\r\0\n\0"
                   "3",
                   12),
       {12, 3}},
      {std::string("\xFF\xFE"
                   "7\0"
                   "5",
                   5),
       {7}},
      {"\xFF\xFE", {}},
  };
  for (const auto& c : read) EXPECT_EQ(crystals_of(c.text), c.crystals) << c.text;

  const struct {
    std::string text;
    std::size_t line;
    std::string shown;
  } refused[] = {
      // Cyrillic "Г" (U+0413) in either order, and "A" with a high byte.
      {std::string("\xFF\xFE"
                   "1\0\n\0"
                   "2\0\x13\x04",
                   10),
       2, "2\xFF"},
      {std::string("\xFE\xFF"
                   "\0"
                   "1\0\n\x04\x13\0"
                   "2",
                   10),
       2,
       "\xFF"
       "2"},
      {std::string("\xFF\xFE"
                   "1\x01",
                   4),
       1, "\xFF"},
      // A mark that does not start the text, or marks of two encodings.
      {"1\n\xEF\xBB\xBF"
       "2",
       2,
       "\xEF\xBB\xBF"
       "2"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF"
       "2",
       1,
       "\xEF\xBB\xBF"
       "2"},
      {"\xEF\xBB\xBF\xFF\xFE"
       "2",
       1,
       "\xFF\xFE"
       "2"},
  };
  for (const auto& c : refused) {
    const auto parsed = parse_crystal_list(c.text);
    const auto* error = std::get_if<CrystalLineError>(&parsed);
    ASSERT_NE(error, nullptr) << c.text;
    EXPECT_EQ(error->line, c.line) << c.text;
    EXPECT_EQ(error->text, c.shown) << c.text;
    EXPECT_EQ(error->problem, CrystalLineProblem::kNotANumber) << c.text;
  }
}

// The quote of a line cannot act on a terminal, and stays short.
TEST(CrystalListTest, TheLineIsQuotedWithBytesEscapedAndALongOneCut) {
  const struct {
    std::string line;
    std::string quoted;
  } cases[] = {
      {"12 MHz", "'12 MHz'"},
      {"", "''"},
      {"\x1b]0;title\x07\x1b[2J", R"('\x1b]0;title\x07\x1b[2J')"},
      {std::string("\0\x1f \x7f~", 5), R"('\x00\x1f \x7f~')"},
      {"\x80\xFF\xD0\x9C", R"('\x80\xff\xd0\x9c')"},
      {R"(a\x1b\)", R"('a\\x1b\\')"},
      {"'quoted'", "''quoted''"},
      {std::string(64, '9'), "'" + std::string(64, '9') + "'"},
      {std::string(65, '9'), "'" + std::string(64, '9') + "'..."},
      {std::string(63, '9') + "\\" + std::string(100000, '9'),
       "'" + std::string(63, '9') + R"(\\'...)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(crystal_line_error_text({7, c.line, CrystalLineProblem::kBeyondSingle}),
              "line 7: " + c.quoted + " is beyond the range of a single");
  }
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
