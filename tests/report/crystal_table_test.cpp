#include "report/crystal_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/band_counts.hpp"
#include "machine_arithmetic.hpp"
#include "numeric/number_text.hpp"
#include "numeric/stopping_fault_exit.hpp"
#include "platform/cxx20_stand_ins.hpp"
#include "process/failure_message.hpp"
#include "report/crystal_table_text.hpp"
#include "report/report_rows.hpp"

namespace counttab::report {
namespace {

// Records of complete runs; the counts of the typed crystal as the listing
// wrote them.
class CrystalTableTest : public ::testing::Test {
 protected:
  // The crystal and the twelve band values; `counts` the listing's ten lines.
  static RunRecord record_of(const std::vector<float>& values,
                             const std::vector<CountLine>& counts) {
    RunRecord record;
    for (const float value : values) record.entries.push_back({std::to_string(value), value});
    record.count_lines = counts;
    return record;
  }

  static RunRecord example_record() {
    return record_of({12000000, 1000, 2000, 3000, 4000, 500, 1000, 100, 150, 200, 300, 50, 100},
                     {{3, 232},
                      {1, 244},
                      {1, 77},
                      {0, 250},
                      {59, 28},
                      {39, 16},
                      {26, 11},
                      {19, 136},
                      {13, 5},
                      {622, 309}});
  }

  std::vector<CrystalRow> table(const RunRecord& record, const std::vector<float>& crystals) {
    return crystal_table(record, crystals, arithmetic);
  }

  static const CrystalFigures& figures(const CrystalRow& row) {
    return std::get<CrystalFigures>(row.outcome);
  }

  Report report_of(const RunRecord& record) {
    return make_report(record, [](float count) {
      return std::string(numeric::number_item_text(extended::load_single(count)).value().view());
    });
  }

  numeric::Arithmetic arithmetic{testing::machine_floating_point()};
};

// The table worked out the plain way: each crystal of the list once, its
// counts in a record of its own as a run with it would make them, the
// report of that record, the rows sorted by a plain comparison.
std::vector<CrystalRow> naive_table(const RunRecord& record, std::vector<float> list,
                                    numeric::Arithmetic& arithmetic) {
  const float typed_hz = record.entries.front().stored;
  list.push_back(typed_hz);
  std::sort(list.begin(), list.end());
  list.erase(std::unique(list.begin(), list.end()), list.end());
  numeric::StoppingFaultExit faults(arithmetic.pending_fault());
  const auto item_text = [](float count) {
    return std::string(numeric::number_item_text(extended::load_single(count)).value().view());
  };
  std::vector<CrystalRow> rows;
  for (const float crystal_hz : list) {
    RunRecord own{.entries = record.entries, .count_lines = {}, .listing_lines = {}};
    own.entries.front().stored = crystal_hz;
    CrystalRow row{crystal_hz, crystal_hz == typed_hz, CrystalFigures{}};
    try {
      for (std::size_t band = 0; band < 2; ++band) {
        const EnteredValue* v = &record.entries[1 + 6 * band];
        const app::BandValues values{v[0].stored, v[1].stored, v[2].stored,
                                     v[3].stored, v[4].stored, v[5].stored};
        for (std::size_t line = 0; line < app::kCountLinesPerBand; ++line) {
          own.count_lines.push_back(
              app::band_count_line(arithmetic, faults, crystal_hz, values, line));
        }
      }
    } catch (const numeric::StatementFault& stop) {
      std::string message = process::failure_message(stop.fault, stop.position);
      message.erase(message.find_last_not_of(' ') + 1);
      row.outcome = CrystalFault{stop.fault, stop.position, message};
      rows.push_back(row);
      continue;
    }
    const Report report = make_report(own, item_text);
    auto& figures = std::get<CrystalFigures>(row.outcome);
    std::vector<const ReportRow*> report_rows;
    for (const ReportSection& section : report.sections) {
      for (const ReportRow& report_row : section.rows) report_rows.push_back(&report_row);
    }
    const auto none = std::find_if(report_rows.begin(), report_rows.end(),
                                   [](const ReportRow* r) { return !r->error_ppm; });
    const ReportRow* worst = none != report_rows.end() ? *none : report_rows.front();
    double sum = 0;
    for (const ReportRow* r : report_rows) {
      if (none == report_rows.end() && std::fabs(*r->error_ppm) > std::fabs(*worst->error_ppm)) {
        worst = r;
      }
      if (r->error_ppm) sum += std::fabs(*r->error_ppm);
    }
    figures.worst_ppm = worst->error_ppm;
    figures.worst_line = worst->listing_line;
    figures.worst_value = worst->value_name;
    if (none == report_rows.end()) figures.mean_ppm = sum / 12;
    figures.notes = report.note_count();
    rows.push_back(row);
  }
  const auto rank = [](const CrystalRow& row) {
    if (const auto* figures = std::get_if<CrystalFigures>(&row.outcome)) {
      return figures->worst_ppm ? std::pair(0, std::fabs(*figures->worst_ppm)) : std::pair(1, 0.0);
    }
    return std::pair(2, 0.0);
  };
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const CrystalRow& a, const CrystalRow& b) { return rank(a) < rank(b); });
  return rows;
}

void expect_same_rows(const std::vector<CrystalRow>& rows,
                      const std::vector<CrystalRow>& expected) {
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].crystal_hz, expected[i].crystal_hz) << "rank " << i;
    EXPECT_EQ(rows[i].typed, expected[i].typed) << "rank " << i;
    if (const auto* fault = std::get_if<CrystalFault>(&expected[i].outcome)) {
      const auto* got = std::get_if<CrystalFault>(&rows[i].outcome);
      ASSERT_NE(got, nullptr) << "rank " << i;
      EXPECT_EQ(got->fault, fault->fault);
      EXPECT_EQ(got->position, fault->position);
      EXPECT_EQ(got->message, fault->message);
      continue;
    }
    const auto& want = std::get<CrystalFigures>(expected[i].outcome);
    const auto* got = std::get_if<CrystalFigures>(&rows[i].outcome);
    ASSERT_NE(got, nullptr) << "rank " << i;
    EXPECT_EQ(got->worst_ppm, want.worst_ppm) << "rank " << i;
    EXPECT_EQ(got->worst_line, want.worst_line) << "rank " << i;
    EXPECT_EQ(got->worst_value, want.worst_value) << "rank " << i;
    EXPECT_EQ(got->notes, want.notes) << "rank " << i;
    // The mean is the same sum in the same order, divided the same way.
    EXPECT_EQ(got->mean_ppm, want.mean_ppm) << "rank " << i;
  }
}

// The row's figures against the report of a record: the largest error
// magnitude, the mean magnitude and the notes.
void expect_report_figures(const CrystalFigures& row, const Report& report) {
  double largest = 0;
  double sum = 0;
  for (const ReportSection& section : report.sections) {
    for (const ReportRow& report_row : section.rows) {
      largest = std::max(largest, std::fabs(*report_row.error_ppm));
      sum += std::fabs(*report_row.error_ppm);
    }
  }
  ASSERT_TRUE(row.worst_ppm.has_value());
  EXPECT_EQ(std::fabs(*row.worst_ppm), largest);
  ASSERT_TRUE(row.mean_ppm.has_value());
  EXPECT_DOUBLE_EQ(*row.mean_ppm, sum / 12);
  EXPECT_EQ(row.notes, report.note_count());
}

// The typed crystal's row has the report's own figures for the run's counts.
TEST_F(CrystalTableTest, TheTypedRowIsTheReportsFigures) {
  const RunRecord record = example_record();
  const auto rows = table(record, {});
  ASSERT_EQ(rows.size(), 1U);
  EXPECT_TRUE(rows[0].typed);
  EXPECT_EQ(rows[0].crystal_hz, 12000000);
  const CrystalFigures& typed = figures(rows[0]);
  expect_report_figures(typed, report_of(record));
  // 504.03 Hz for 500 Hz; the high frequency's error is as large, but comes later.
  EXPECT_NEAR(*typed.worst_ppm, 8064.516, 1e-3);
  EXPECT_EQ(typed.worst_line, 5);
  EXPECT_EQ(typed.worst_value, "low");
  EXPECT_EQ(typed.notes, 2U);
}

// A listed crystal's figures are the report's for the listing a run typed
// with it writes.
TEST_F(CrystalTableTest, AListedCrystalHasTheReportOfItsOwnListing) {
  // The listing with 11059200 for the example's band values: 921600 / f split,
  // and 28800 / f - 3 rounded.
  const RunRecord own = record_of(
      {11059200, 1000, 2000, 3000, 4000, 500, 1000, 100, 150, 200, 300, 50, 100}, {{3, 154},
                                                                                   {1, 205},
                                                                                   {1, 51},
                                                                                   {0, 230},
                                                                                   {55, 26},
                                                                                   {36, 0},
                                                                                   {24, 0},
                                                                                   {18, 0},
                                                                                   {12, 0},
                                                                                   {573, 285}});
  const auto rows = table(example_record(), {11059200});
  ASSERT_EQ(rows.size(), 2U);
  const auto listed = cxx20::find(rows, 11059200.0F, &CrystalRow::crystal_hz);
  ASSERT_NE(listed, rows.end());
  EXPECT_FALSE(listed->typed);
  expect_report_figures(figures(*listed), report_of(own));
  // 28800 / 58 = 496.55 Hz for 500 Hz.
  EXPECT_NEAR(*figures(*listed).worst_ppm, (28800.0 / 58 / 500 - 1) * 1e6, 1e-6);
  EXPECT_EQ(figures(*listed).worst_line, 5);
}

// Ranked by the worst magnitude, then by crystal; a count with no frequency
// after every figure; a fault last.
TEST_F(CrystalTableTest, RowsAreRanked) {
  // Exact for 6, 12 and 24 MHz: every limit 1000 Hz, every frequency 125 Hz.
  // The worst of the others: 11059200 +1739 ppm (125.22 Hz), 4 MHz +4016
  // (125.50 Hz), 1 MHz -7937 (124.01 Hz).
  const std::vector<float> values{12000000, 1000, 1000, 1000, 1000, 125, 125,
                                  1000,     1000, 1000, 1000, 125,  125};
  const auto rows =
      table(record_of(values, {}), {24000000.0F, 6000000, 4000000, 11059200, 1000000});
  std::vector<float> order;
  order.reserve(rows.size());
  for (const CrystalRow& row : rows) order.push_back(row.crystal_hz);
  EXPECT_EQ(order, (std::vector<float>{6000000, 12000000, 24000000, 11059200, 4000000, 1000000}));
  EXPECT_EQ(figures(rows[0]).worst_ppm, 0.0);
  EXPECT_TRUE(rows[1].typed);
  EXPECT_NEAR(*figures(rows[5]).worst_ppm, (1e6 / 384 / 21 / 125 - 1) * 1e6, 1e-6);
}

TEST_F(CrystalTableTest, ACountWithoutAFrequencyIsWorseThanAnyErrorAndAFaultRanksLast) {
  // 1e-37 Hz as the first limit: 40 MHz / 12 / 1e-37 is beyond the singles
  // (fault 6 at the cycle count), 1 Hz / 12 / 1e-37 is not. 1 Hz cannot
  // step 0.008 Hz: 1 / 3.072 - 3 gives -3, no steps; 2 Hz gives -2.
  const std::vector<float> values{1,      1e-37F, 0.001F, 0.001F, 0.001F, 0.008F, 0.008F,
                                  0.001F, 0.001F, 0.001F, 0.001F, 0.001F, 0.001F};
  const auto rows = table(record_of(values, {}), {40000000.0F, 2});
  ASSERT_EQ(rows.size(), 3U);
  EXPECT_EQ(rows[0].crystal_hz, 2);
  EXPECT_TRUE(figures(rows[0]).worst_ppm.has_value());
  EXPECT_EQ(rows[1].crystal_hz, 1);
  EXPECT_FALSE(figures(rows[1]).worst_ppm.has_value());
  EXPECT_EQ(figures(rows[1]).worst_line, 5);
  EXPECT_EQ(figures(rows[1]).worst_value, "low");
  EXPECT_FALSE(figures(rows[1]).mean_ppm.has_value());
  EXPECT_EQ(rows[2].crystal_hz, 40000000);
  const auto& fault = std::get<CrystalFault>(rows[2].outcome);
  EXPECT_EQ(fault.fault, numeric::kFaultOverflow);
  EXPECT_EQ(fault.position, numeric::ProgramPosition{270});
  EXPECT_EQ(fault.message, "Error 6  at pgm-ctr: 270");
}

// A fault in the second band: the position is that of its statement, and the
// crystal after it is computed from a clean slate.
TEST_F(CrystalTableTest, AFaultInTheSecondBandLeavesTheNextCrystalUntouched) {
  // 40 MHz / (1.5e-34 x 384) is beyond the singles, 12 MHz / the same is not.
  const std::vector<float> values{1,    1000, 2000, 3000, 4000,     500, 1000,
                                  1000, 2000, 3000, 4000, 1.5e-34F, 100};
  const auto rows = table(record_of(values, {}), {40000000.0F, 12000000});
  ASSERT_EQ(rows.size(), 3U);
  EXPECT_EQ(rows[0].crystal_hz, 12000000);
  EXPECT_TRUE(std::holds_alternative<CrystalFigures>(rows[0].outcome));
  EXPECT_EQ(rows[1].crystal_hz, 1);
  const auto& fault = std::get<CrystalFault>(rows[2].outcome);
  EXPECT_EQ(fault.message, "Error 6  at pgm-ctr: 912");
  // The run's arithmetic is left as the run left it.
  EXPECT_EQ(arithmetic.pending_fault().value(), 0);
}

// The table is the same whatever the list's order and repeats: each crystal
// has its row once, in its rank.
TEST_F(CrystalTableTest, TheListsOrderAndRepeatsChangeNothing) {
  std::vector<float> list;
  list.reserve(3001);
  for (int i = 0; i < 3000; ++i) list.push_back(1e6F + 1e3F * static_cast<float>(i % 1000));
  list.push_back(12000000);
  const std::vector<CrystalRow> rows = table(example_record(), list);
  ASSERT_EQ(rows.size(), 1001U);
  const std::string text = crystal_table_text(rows);
  std::reverse(list.begin(), list.end());
  EXPECT_EQ(crystal_table_text(table(example_record(), list)), text);
  std::sort(list.begin(), list.end());
  list.erase(std::unique(list.begin(), list.end()), list.end());
  EXPECT_EQ(crystal_table_text(table(example_record(), list)), text);
  std::swap(list.front(), list.back());
  EXPECT_EQ(crystal_table_text(table(example_record(), list)), text);
}

TEST_F(CrystalTableTest, OneRowACrystal) {
  const auto rows = table(example_record(), {4000000, 12000000, 4000000, 8000000});
  std::vector<float> crystals;
  crystals.reserve(rows.size());
  for (const CrystalRow& row : rows) crystals.push_back(row.crystal_hz);
  std::sort(crystals.begin(), crystals.end());
  EXPECT_EQ(crystals, (std::vector<float>{4000000, 8000000, 12000000}));
  EXPECT_EQ(
      std::count_if(rows.begin(), rows.end(), [](const CrystalRow& row) { return row.typed; }), 1);
  EXPECT_TRUE(table(record_of({12000000, 1000}, {}), {4000000}).empty());
}

// A long list in no order, most crystals more than once: every row, and the
// text, as the plain way gives them. With the example's values the crystals
// from 1 to 40 MHz give figures and notes; with values that fault or give no
// frequency for some crystals, the crystals below 1 kHz give all three kinds.
TEST_F(CrystalTableTest, ALongShuffledListWithRepeatsIsTheTableOfThePlainWay) {
  const std::vector<float> faulting{1,      1e-37F, 0.001F, 0.001F, 0.001F, 0.008F, 0.008F,
                                    0.001F, 0.001F, 0.001F, 0.001F, 0.001F, 0.001F};
  const struct {
    RunRecord record;
    float lowest_hz = 0;
    float highest_hz = 0;
  } cases[] = {{example_record(), 1e6F, 4e7F}, {record_of(faulting, {}), 0.5F, 1000}};
  for (const auto& c : cases) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> crystal(c.lowest_hz, c.highest_hz);
    std::vector<float> list;
    for (int i = 0; i < 12000; ++i) {
      // Whole and half hertz, so that some crystals tie in their worst error.
      const float hz = std::round(crystal(random) * 2) / 2;
      list.insert(list.end(), 1 + i % 3, hz);
    }
    list.push_back(c.record.entries.front().stored);
    std::shuffle(list.begin(), list.end(), random);

    const std::vector<CrystalRow> expected = naive_table(c.record, list, arithmetic);
    const std::vector<CrystalRow> rows = table(c.record, list);
    expect_same_rows(rows, expected);
    std::string text = "before\n";
    append_crystal_table_text(text, rank_crystals(c.record, list, arithmetic));
    EXPECT_EQ(text, "before\n" + crystal_table_text(expected));
  }
}

}  // namespace
}  // namespace counttab::report
