/*
 * Checks the text that crystal_table_text makes from ranked rows: a three-line heading, a blank
 * line, a column header, then one line per row in the order given. Worst ppm is signed with one
 * decimal, and large magnitudes switch to exponent form. A missing figure prints "none", a fault
 * replaces the figure columns with its number and message, and the typed row ends with "typed".
 */
#include "report/crystal_table_text.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace counttab::report {
namespace {

TEST(CrystalTableTextTest, ColumnsAFaultInPlaceOfTheFiguresAndTheTypedMark) {
  const std::vector<CrystalRow> rows{
      {11059200, false, CrystalFigures{0.0, 1, "low lo", 0.0, 0}},
      {12000000, true, CrystalFigures{8064.516129, 5, "low", 1573.5671, 2}},
      {3579545.5F, false, CrystalFigures{-123456.78, 12, "high", 4321.06, 14}},
      {2e9F, false, CrystalFigures{2.5e9, 9, "low hi", 1.5e9, 1}},
      {1000000, false, CrystalFigures{std::nullopt, 5, "low", std::nullopt, 3}},
      {40000000.0F, false,
       CrystalFault{6, numeric::ProgramPosition{270}, "Error 6  at pgm-ctr: 270"}},
  };
  // -123456.78 still prints with one decimal while 2.5e9 prints as +2.500e+09, so the switch to
  // exponent form falls between those magnitudes.
  EXPECT_EQ(crystal_table_text(rows),
            "counttab crystals: each crystal ranked by the largest error of its counts\n"
            "The counts are those P1 holds with that crystal for the twelve band values\n"
            "typed; frequencies and errors are worked out as in the report.\n"
            "\n"
            "crystal Hz   worst ppm  line  value    mean ppm  notes\n"
            "11059200             0     1  low lo          0      0\n"
            "12000000       +8064.5     5  low        1573.6      2  typed\n"
            "3579545.5    -123456.8    12  high       4321.1     14\n"
            "2000000000  +2.500e+09     9  low hi  1.500e+09      1\n"
            "1000000           none     5  low          none      3\n"
            "40000000    fault 6: Error 6  at pgm-ctr: 270\n");
}

// The page marks the typed row by its line: the rows start where the header says.
TEST(CrystalTableTextTest, TheRowsStartOnTheFirstRowLine) {
  const std::vector<CrystalRow> rows{
      {4000000, false, CrystalFigures{1.0, 1, "low lo", 1.0, 0}},
      {12000000, true, CrystalFigures{2.0, 2, "low hi", 2.0, 0}},
  };
  std::istringstream text(crystal_table_text(rows));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  // The heading shown above is five lines, so kCrystalTableFirstRowLine is the index of the first
  // row here, and two rows give seven lines in all.
  ASSERT_EQ(lines.size(), kCrystalTableFirstRowLine + rows.size());
  EXPECT_EQ(lines[kCrystalTableFirstRowLine].substr(0, 8), "4000000 ");
  EXPECT_EQ(lines[kCrystalTableFirstRowLine + 1].substr(0, 9), "12000000 ");
  EXPECT_TRUE(lines[kCrystalTableFirstRowLine + 1].ends_with("typed"));
}

}  // namespace
}  // namespace counttab::report
