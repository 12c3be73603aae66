#include "report/report_rows.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "numeric/number_text.hpp"

namespace counttab::report {
namespace {

// Rows made from records whose counts are those the listing holds for the
// values, with the program's own number text.
class ReportRowsTest : public ::testing::Test {
 protected:
  // One band whose values are all `f` and whose five count lines are `lines`.
  Report one_band(float crystal_hz, float f, const std::vector<CountLine>& lines) {
    RunRecord record;
    record.entries.push_back({"crystal", crystal_hz});
    for (int i = 0; i < 6; ++i) record.entries.push_back({"typed", f});
    record.count_lines = lines;
    return make_report(record, item_text);
  }

  // The first row: the split count of the first band limit.
  ReportRow split_row(float crystal_hz, float f, CountLine counts) {
    return one_band(crystal_hz, f, {counts, {}, {}, {}, {}}).sections.at(0).rows.at(0);
  }

  // The fifth row: the step count of the low frequency.
  ReportRow step_row(float crystal_hz, float f, float count) {
    return one_band(crystal_hz, f, {{}, {}, {}, {}, {count, 0}}).sections.at(0).rows.at(4);
  }

  ItemText item_text = [](float value) {
    return std::string(numeric::number_item_text(extended::load_single(value)).value().view());
  };
};

struct Expected {
  std::vector<std::string> items;
  std::optional<double> whole;
  std::optional<double> frequency_hz;
  std::optional<double> error_ppm;
  std::vector<ByteProblem> problems;
};

void expect_row(const ReportRow& row, const Expected& expected, const std::string& label) {
  EXPECT_EQ(row.listing_items, expected.items) << label;
  EXPECT_EQ(row.whole_count, expected.whole) << label;
  ASSERT_EQ(row.frequency_hz.has_value(), expected.frequency_hz.has_value()) << label;
  ASSERT_EQ(row.error_ppm.has_value(), expected.error_ppm.has_value()) << label;
  if (expected.frequency_hz) {
    EXPECT_NEAR(*row.frequency_hz, *expected.frequency_hz, 1e-9 * *expected.frequency_hz) << label;
    EXPECT_NEAR(*row.error_ppm, *expected.error_ppm,
                std::max(1e-6, 1e-9 * std::fabs(*expected.error_ppm)))
        << label;
  }
  std::vector<ByteProblem> problems;
  for (const ByteNote& note : row.notes) problems.push_back(note.problem);
  EXPECT_EQ(problems, expected.problems) << label;
}

TEST_F(ReportRowsTest, SplitCountRowsOnTheWorkedValues) {
  const struct {
    float crystal_hz = 0.0F;
    float f = 0.0F;
    CountLine counts;
    Expected expected;
  } cases[] = {
      {12000000, 1000, {3, 232}, {{" 3 ", " 232 "}, 1000, 1000, 0, {}}},
      // 1000.5 kept at 1000: the count stands for 2.001 Hz.
      {24012, 2, {3, 232}, {{" 3 ", " 232 "}, 1000, 2.001, 500, {}}},
      // 511.667 rounded up to 1 , 256: 512 cycles, and no byte for the 256.
      {6140,
       1,
       {1, 256},
       {{" 1 ", " 256 "},
        512,
        6140.0 / 12 / 512,
        (6140.0 / 12 / 512 - 1) * 1e6,
        {ByteProblem::kRemainder256}}},
      {12000000, 10, {390, 160}, {{" 390 ", " 160 "}, 100000, 10, 0, {ByteProblem::kAbove255}}},
      // A negative band value: a negative whole count stands for no frequency.
      {12000000, -1000, {-4, 24}, {{"-4 ", " 24 "}, -1000, std::nullopt, std::nullopt, {}}},
      {12000000,
       -10,
       {-391, 96},
       {{"-391 ", " 96 "}, -100000, std::nullopt, std::nullopt, {ByteProblem::kBelowMinus128}}},
      // A zero crystal: every count is 0, which stands for no frequency.
      {0, 1000, {0, 0}, {{" 0 ", " 0 "}, 0, std::nullopt, std::nullopt, {}}},
      // Counts from 10^16 up are written in E-notation; a point never comes
      // from the count formulas, but is caught all the same.
      {1e30F,
       1e-8F,
       {1e20F, 0},
       {{" 1.000000020040877E+020 ", " 0 "},
        double{1e20F} * 256,
        double{1e30F} / 12 / (double{1e20F} * 256),
        (double{1e30F} / 12 / (double{1e20F} * 256) / double{1e-8F} - 1) * 1e6,
        {ByteProblem::kENotation}}},
      {12000000,
       1000,
       {0.5F, 255},
       {{" .5 ", " 255 "},
        383,
        12000000.0 / 12 / 383,
        (12000000.0 / 12 / 383 / 1000 - 1) * 1e6,
        {ByteProblem::kPoint}}},
  };
  for (const auto& c : cases) {
    expect_row(split_row(c.crystal_hz, c.f, c.counts), c.expected,
               std::to_string(c.crystal_hz) + " / " + std::to_string(c.f));
  }
}

TEST_F(ReportRowsTest, StepCountRowsStandForCrystalOver384TimesCountPlusThree) {
  const struct {
    float crystal_hz = 0.0F;
    float f = 0.0F;
    float count = 0.0F;
    Expected expected;
  } cases[] = {
      // 59.5 kept at 59: 62 steps of 384 cycles.
      {12000000,
       500,
       59,
       {{" 59 "},
        std::nullopt,
        12000000.0 / 384 / 62,
        (12000000.0 / 384 / 62 / 500 - 1) * 1e6,
        {}}},
      {12000000,
       1000,
       28,
       {{" 28 "},
        std::nullopt,
        12000000.0 / 384 / 31,
        (12000000.0 / 384 / 31 / 1000 - 1) * 1e6,
        {}}},
      {12000000, 50, 622, {{" 622 "}, std::nullopt, 50, 0, {ByteProblem::kAbove255}}},
      // A count of -3 or below leaves no steps: no frequency.
      {0, 500, -3, {{"-3 "}, std::nullopt, std::nullopt, std::nullopt, {}}},
      {12000000, -500, -66, {{"-66 "}, std::nullopt, std::nullopt, std::nullopt, {}}},
      // -130.208 - 3 rounded to -133.
      {-50000000.0F,
       1000,
       -133,
       {{"-133 "}, std::nullopt, std::nullopt, std::nullopt, {ByteProblem::kBelowMinus128}}},
      // A step count of 256 is above 255 like any other: only a low part
      // comes from an unrounded-up remainder.
      {12000000,
       120,
       257,
       {{" 257 "},
        std::nullopt,
        12000000.0 / 384 / 260,
        (12000000.0 / 384 / 260 / 120 - 1) * 1e6,
        {ByteProblem::kAbove255}}},
  };
  for (const auto& c : cases) {
    expect_row(step_row(c.crystal_hz, c.f, c.count), c.expected,
               std::to_string(c.crystal_hz) + " / " + std::to_string(c.f));
  }
}

// Counts as any record may hold them: the notes look at the items only.
TEST_F(ReportRowsTest, ANoteNamesThePartAndTheItemAsWritten) {
  const ReportRow row = split_row(12000000, 1, {-300, 256});
  ASSERT_EQ(row.notes.size(), 2U);
  EXPECT_EQ(row.notes[0].part, "high part");
  EXPECT_EQ(row.notes[0].item, "-300");
  EXPECT_EQ(row.notes[0].problem, ByteProblem::kBelowMinus128);
  EXPECT_EQ(row.notes[1].part, "low part");
  EXPECT_EQ(row.notes[1].item, "256");
  const ReportRow step = step_row(12000000, 1, 31247);
  ASSERT_EQ(step.notes.size(), 1U);
  EXPECT_EQ(step.notes[0].part, "step count");
  EXPECT_EQ(step.notes[0].item, "31247");
}

// Byte range edges: -128 and 255 go through db, one beyond does not.
TEST_F(ReportRowsTest, ByteRangeIsMinus128To255) {
  EXPECT_TRUE(split_row(1, 1, {-128, 255}).notes.empty());
  EXPECT_TRUE(step_row(1, 1, 255).notes.empty());
  EXPECT_TRUE(step_row(1, 1, -128).notes.empty());
  EXPECT_EQ(split_row(1, 1, {-129, 0}).notes.size(), 1U);
  EXPECT_EQ(step_row(1, 1, 256).notes.size(), 1U);
  EXPECT_EQ(step_row(1, 1, -129).notes.size(), 1U);
}

TEST_F(ReportRowsTest, TwoBandsInTheListingsOrder) {
  RunRecord record;
  record.entries.push_back({"12000000", 12000000});
  for (int i = 1; i <= 12; ++i) {
    record.entries.push_back({std::to_string(i), static_cast<float>(i)});
  }
  for (int i = 1; i <= 10; ++i) {
    record.count_lines.push_back({static_cast<float>(i), static_cast<float>(100 + i)});
  }
  const Report report = make_report(record, item_text);
  EXPECT_EQ(report.crystal.typed, "12000000");
  ASSERT_EQ(report.sections.size(), 2U);
  const char* names[] = {"low lo", "low hi", "high lo", "high hi", "low", "high"};
  const int lines[] = {1, 2, 3, 4, 5, 5};
  // Count line k holds k and 100 + k; the fifth line's two counts have a row each.
  const auto items = [](int band, int row) {
    const int k = 1 + 5 * band + std::min(row, 4);
    const auto item = [](int count) { return " " + std::to_string(count) + " "; };
    if (row < 4) return std::vector{item(k), item(100 + k)};
    return std::vector{item(row == 4 ? k : 100 + k)};
  };
  for (int band = 0; band < 2; ++band) {
    const ReportSection& section = report.sections[band];
    EXPECT_EQ(section.band, band + 1);
    EXPECT_EQ(section.first_listing_line, 1 + 7 * band);
    EXPECT_EQ(section.last_listing_line, 7 + 7 * band);
    ASSERT_EQ(section.rows.size(), 6U);
    for (int i = 0; i < 6; ++i) {
      const ReportRow& row = section.rows[i];
      EXPECT_EQ(row.value_name, names[i]);
      EXPECT_EQ(row.listing_line, lines[i] + 7 * band);
      EXPECT_EQ(row.value.typed, std::to_string(1 + i + 6 * band));
      EXPECT_EQ(row.value.stored, static_cast<float>(1 + i + 6 * band));
      EXPECT_EQ(row.listing_items, items(band, i)) << "band " << band << " row " << i;
    }
  }
}

TEST_F(ReportRowsTest, OnlyCompleteBandsGetASectionAndNotesAreCounted) {
  RunRecord record;
  record.entries.push_back({"6140", 6140});
  for (int i = 0; i < 9; ++i) record.entries.push_back({"1", 1});
  for (int i = 0; i < 7; ++i) record.count_lines.push_back({1, 256});
  const Report report = make_report(record, item_text);
  ASSERT_EQ(report.sections.size(), 1U);
  // Four low parts of 256 and the step count 256.
  EXPECT_EQ(report.note_count(), 5U);
}

// The figures without texts are the rows' own: the same error, bit for bit,
// and as many notes, for every whole count around the byte range and for
// counts written with a point or in E-notation.
TEST_F(ReportRowsTest, FiguresWithoutTextsAreTheRowsOwn) {
  std::vector<float> counts{-0.0F, 0.5F, -0.5F, 255.5F, -128.5F, 256.25F,
                            1e7F,  3e7F, 1e16F, -1e16F, 1e-30F,  3e38F};
  for (int count = -300; count <= 600; ++count) counts.push_back(static_cast<float>(count));
  for (const float count : counts) {
    RunRecord record;
    record.entries.push_back({"crystal", 12000000});
    for (int i = 0; i < 6; ++i)
      record.entries.push_back({"typed", 500.0F * static_cast<float>(i + 1)});
    // The high parts and the low parts both `count`, each against a plain partner.
    record.count_lines = {{count, 7}, {7, count}, {count, count}, {-1, count}, {count, 300}};
    const Report report = make_report(record, item_text);
    const auto figures =
        band_row_figures(std::span(record.entries).subspan(1).first<kValuesPerBand>(),
                         std::span(record.count_lines).first<app::kCountLinesPerBand>(), 12000000);
    for (std::size_t place = 0; place < kValuesPerBand; ++place) {
      const ReportRow& row = report.sections.at(0).rows.at(place);
      EXPECT_EQ(figures[place].error_ppm, row.error_ppm) << count << " row " << place;
      EXPECT_EQ(figures[place].notes, row.notes.size()) << count << " row " << place;
      EXPECT_EQ(row_listing_line(0, place), row.listing_line);
      EXPECT_EQ(row_listing_line(1, place), row.listing_line + 7);
      EXPECT_EQ(row_value_name(place), row.value_name);
    }
  }
}

}  // namespace
}  // namespace counttab::report
