/*
 * Checks that the document written for --json holds the same data as the program's other outputs
 * from the same run: the record's thirteen values, P1's listing bytes, the report rows from
 * make_report and the crystal table rows. json_run drives a whole run over fakes and keeps the
 * document, the record and the crystal table from inside the recorded callback. Afterwards it
 * reads P1 from the fake file system and builds the report from the kept record. The expect_
 * helpers read the document back with the tests' JSON reader and compare it member by member,
 * including member order and exact numbers. The last test calls json_document on a hand-built
 * record to check the notes.
 */
#include "report/json_document.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/listing_lines.hpp"
#include "json_reader.hpp"
#include "report/crystal_list.hpp"
#include "report/crystal_table.hpp"
#include "report/report_rows.hpp"
#include "report/run_with_report.hpp"
#include "whole_run.hpp"

namespace counttab::report {
namespace {

using testing::JsonValue;
using testing::read_json;

// A whole run over fakes with --json: its document, read back, beside the
// rows the texts of --report and --crystals are drawn from in the same run.
struct JsonRun {
  int status = -1;
  std::string document;
  std::string listing;
  RunRecord record;
  Report report;
  std::vector<CrystalRow> crystals;
};

JsonRun json_run(const std::vector<std::string>& values, const ReportRequest& request) {
  testing::WholeRun whole;
  JsonRun run;
  // The callback captures run by reference, so document, record and crystals are filled only if
  // run_counttab_recorded calls it; otherwise they stay empty and the later comparisons fail.
  whole.program = [&](const process::StartUp& start_up, platform::FileSystem& files) {
    return run_counttab_recorded(
        start_up, files, [&](const RunRecord& record, numeric::Arithmetic& arithmetic) {
          // With .json set in the request, the text requested_texts returns is taken as the whole
          // document.
          run.document = requested_texts(record, request, arithmetic);
          run.record = record;
          // The table is built with the same arithmetic object the document was written with, so
          // its figures can be compared with the document's exactly.
          if (request.crystals) run.crystals = crystal_table(record, *request.crystals, arithmetic);
          return 0;
        });
  };
  // P1 is read and the report is made only after the run, from the fake file system and the copied
  // record.
  run.status = whole.run(values).exit_status;
  run.listing = whole.file_system.content("P1");
  run.report = make_report(run.record);
  return run;
}

// Document names in the same order as the report names in json_value_name; a value's place within
// its band indexes both arrays.
constexpr std::array<std::string_view, 6> kValueNames{"low_lo",  "low_hi", "high_lo",
                                                      "high_hi", "low",    "high"};

// The report's name of a value ("low lo") as the document names it.
std::string_view json_value_name(std::string_view report_name) {
  constexpr std::array<std::string_view, 6> kReportNames{"low lo",  "low hi", "high lo",
                                                         "high hi", "low",    "high"};
  // Finds the report name's index and returns the document name at that index; an unknown name
  // gives "?", which matches no document name, so the comparison fails.
  const auto place = std::find(kReportNames.begin(), kReportNames.end(), report_name);
  return place == kReportNames.end() ? "?" : kValueNames.at(place - kReportNames.begin());
}

// A number that reads back to exactly this double; null for none.
void expect_number(const JsonValue& value, const std::optional<double>& expected,
                   const std::string& label) {
  // A missing expected figure must be written as JSON null, not as 0 or an empty string.
  if (!expected) {
    EXPECT_TRUE(value.is_null()) << label;
    return;
  }
  // Exact equality with no tolerance: the document must round-trip to the very same double.
  EXPECT_EQ(value.as_number(), *expected) << label << ": " << value.text;
}

void expect_single(const JsonValue& value, float expected, const std::string& label) {
  // The read-back double is narrowed to float first, so the written text must read back to the
  // stored single exactly.
  EXPECT_EQ(static_cast<float>(value.as_number()), expected) << label << ": " << value.text;
}

void expect_values(const JsonValue& values, const RunRecord& record) {
  // One crystal value plus two bands of six values each.
  ASSERT_EQ(values.size(), 13U);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const JsonValue& value = values[i];
    // Example: i = 8 gives band 1 + 7/6 = 2 and kValueNames[7 % 6] = "low_hi", so the name is
    // "band2.low_hi".
    const std::string name = i == 0 ? "crystal"
                                    : "band" + std::to_string(1 + (i - 1) / 6) + "." +
                                          std::string(kValueNames[(i - 1) % 6]);
    EXPECT_EQ(value.names(), (std::vector<std::string>{"name", "typed", "stored"}));
    EXPECT_EQ(value["name"].string(), name);
    EXPECT_EQ(value["typed"].string(), record.entries[i].typed) << name;
    expect_single(value["stored"], record.entries[i].stored, name);
  }
}

// The lines are P1's bytes; each line is the prefix and its items.
void expect_listing(const JsonValue& p1, const std::string& listing) {
  std::string lines;
  for (std::size_t i = 0; i < p1.size(); ++i) {
    const JsonValue& line = p1[i];
    EXPECT_EQ(line.names(), (std::vector<std::string>{"line", "text", "items"}));
    EXPECT_EQ(line["line"].as_number(), static_cast<double>(i + 1));
    // Each text must be the listing prefix followed by the items joined with bare commas.
    std::string joined(app::kListingLinePrefix);
    for (std::size_t item = 0; item < line["items"].size(); ++item) {
      if (item > 0) joined += ',';
      joined += line["items"][item].string();
    }
    EXPECT_EQ(line["text"].string(), joined);
    // Lines are joined with CRLF, so the comparison below also checks P1's line endings and that
    // no line is missing or extra.
    lines += line["text"].string() + "\r\n";
  }
  EXPECT_EQ(lines, listing);
}

void expect_report(const JsonValue& rows, const Report& report) {
  const std::vector<std::string> fields{"band",      "line",  "value",       "typed",
                                        "stored",    "items", "whole_count", "frequency_hz",
                                        "error_ppm", "notes"};
  // index runs across all sections, so the document's report must be one flat array in section
  // order.
  std::size_t index = 0;
  for (const ReportSection& section : report.sections) {
    for (std::size_t place = 0; place < section.rows.size(); ++place, ++index) {
      const ReportRow& row = section.rows[place];
      const std::string label = "row " + std::to_string(index);
      const JsonValue& json = rows[index];
      EXPECT_EQ(json.names(), fields);
      EXPECT_EQ(json["band"].as_number(), section.band) << label;
      EXPECT_EQ(json["line"].as_number(), row.listing_line) << label;
      // The name comes from the row's place in its section, so each section's rows must follow the
      // order of kValueNames.
      EXPECT_EQ(json["value"].string(), kValueNames[place]) << label;
      EXPECT_EQ(json["typed"].string(), row.value.typed) << label;
      expect_single(json["stored"], row.value.stored, label);
      ASSERT_EQ(json["items"].size(), row.listing_items.size()) << label;
      for (std::size_t item = 0; item < row.listing_items.size(); ++item) {
        EXPECT_EQ(json["items"][item].string(), row.listing_items[item]) << label;
      }
      expect_number(json["whole_count"], row.whole_count, label);
      expect_number(json["frequency_hz"], row.frequency_hz, label);
      expect_number(json["error_ppm"], row.error_ppm, label);
      // Only the number of notes is compared here; their members are checked in the last test.
      EXPECT_EQ(json["notes"].size(), row.notes.size()) << label;
    }
  }
  // Catches extra rows in the document beyond the report's own.
  EXPECT_EQ(rows.size(), index);
}

void expect_crystals(const JsonValue& rows, const std::vector<CrystalRow>& table) {
  const std::vector<std::string> fields{"crystal_hz",  "typed",    "worst_ppm", "worst_line",
                                        "worst_value", "mean_ppm", "notes",     "fault"};
  // Asserted so that rows[i] below stays in range.
  ASSERT_EQ(rows.size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    const CrystalRow& row = table[i];
    const JsonValue& json = rows[i];
    const std::string label = "crystal " + std::to_string(row.crystal_hz);
    EXPECT_EQ(json.names(), fields);
    expect_single(json["crystal_hz"], row.crystal_hz, label);
    EXPECT_EQ(json["typed"].as_boolean(), row.typed) << label;
    // A fault row must have all five figures null and a fault object; a row with figures must have
    // a null fault.
    if (const auto* fault = std::get_if<CrystalFault>(&row.outcome)) {
      for (const char* figure : {"worst_ppm", "worst_line", "worst_value", "mean_ppm", "notes"}) {
        EXPECT_TRUE(json[figure].is_null()) << label << " " << figure;
      }
      EXPECT_EQ(json["fault"].names(), (std::vector<std::string>{"number", "position", "message"}));
      EXPECT_EQ(json["fault"]["number"].as_number(), fault->fault) << label;
      EXPECT_EQ(json["fault"]["position"].as_number(), static_cast<std::uint32_t>(fault->position))
          << label;
      EXPECT_EQ(json["fault"]["message"].string(), fault->message) << label;
      continue;
    }
    const auto& figures = std::get<CrystalFigures>(row.outcome);
    expect_number(json["worst_ppm"], figures.worst_ppm, label);
    EXPECT_EQ(json["worst_line"].as_number(), figures.worst_line) << label;
    // The table names the worst value as the report does, so it is translated before comparing.
    EXPECT_EQ(json["worst_value"].string(), json_value_name(figures.worst_value)) << label;
    expect_number(json["mean_ppm"], figures.mean_ppm, label);
    EXPECT_EQ(json["notes"].as_number(), static_cast<double>(figures.notes)) << label;
    EXPECT_TRUE(json["fault"].is_null()) << label;
  }
}

// The example run with a typed value that holds a quote and a backslash, and
// a negative one whose count gives no frequency: every row is the rows' own,
// every number reads back to the very double or single, P1's lines are its
// bytes.
TEST(JsonDocumentTest, HoldsTheRunsValuesP1AndTheRowsOfTheReportAndTheTable) {
  auto values = testing::example_values();
  // Value 1 is band 1's low lo; it is typed with surrounding spaces, quotes and a backslash to
  // exercise string escaping.
  values[1] = R"(  1E3 "Hz" \ )";
  // Value 5 is band 1's low, which is report row 4; its negative count gives that row no
  // frequency.
  values[5] = "-500";
  const JsonRun run =
      json_run(values, {.report = false, .crystals = standard_crystals(), .json = true});
  ASSERT_EQ(run.status, 0);
  // The document ends with its closing brace and one newline.
  ASSERT_TRUE(run.document.ends_with("}\n")) << run.document;
  const JsonValue document = read_json(run.document);
  EXPECT_EQ(document.names(),
            (std::vector<std::string>{"version", "values", "p1", "report", "crystals"}));
  EXPECT_EQ(document["version"].string(), COUNTTAB_VERSION);
  expect_values(document["values"], run.record);
  // The typed text is stored without its surrounding spaces, but the quote and the backslash
  // survive the round trip.
  EXPECT_EQ(document["values"][1]["typed"].string(), R"(1E3 "Hz" \)");
  expect_listing(document["p1"], run.listing);
  EXPECT_EQ(document["p1"].size(), 14U);
  expect_report(document["report"], run.report);
  // Report row 4 is the band 1 low row whose value was set to -500 above.
  EXPECT_TRUE(document["report"][4]["frequency_hz"].is_null());
  expect_crystals(document["crystals"], run.crystals);
  EXPECT_GE(run.crystals.size(), 30U);
}

// --json holds the report's rows whether or not --report is given too, and
// the crystal table's only with --crystals.
TEST(JsonDocumentTest, TheReportIsAlwaysThereTheTableOnlyWhenAsked) {
  const auto values = testing::example_values();
  // With no crystals requested, the document has no crystals member at all, not an empty or null
  // one.
  const JsonRun alone = json_run(values, {.report = false, .crystals = {}, .json = true});
  const JsonRun reported = json_run(values, {.report = true, .crystals = {}, .json = true});
  // Asking for --report as well must not change a single byte of the document.
  EXPECT_EQ(reported.document, alone.document);
  const JsonValue document = read_json(alone.document);
  EXPECT_EQ(document.names(), (std::vector<std::string>{"version", "values", "p1", "report"}));
  expect_report(document["report"], alone.report);
  EXPECT_EQ(alone.listing, testing::example_listing(14));
  expect_listing(document["p1"], alone.listing);
}

// 40 MHz / 12 / 1e-37 is beyond the singles: a fault row, its figures null;
// the typed 1 Hz gives no frequency for its steps: no worst or mean error,
// but the count it comes from.
TEST(JsonDocumentTest, AFaultRowAndARowWithoutAFrequency) {
  // The first value is the typed crystal, 1 Hz; with the one crystal given, the table has three
  // rows.
  const std::vector<std::string> values{"1",     "1e-37", "0.001", "0.001", "0.001",
                                        "0.008", "0.008", "0.001", "0.001", "0.001",
                                        "0.001", "0.001", "0.001"};
  const JsonRun run =
      json_run(values, {.report = false, .crystals = {{40000000.0F, 2.0F}}, .json = true});
  ASSERT_EQ(run.status, 0);
  const JsonValue crystals = read_json(run.document)["crystals"];
  expect_crystals(crystals, run.crystals);
  ASSERT_EQ(crystals.size(), 3U);
  // Singles are compared as raw text: plain digits without a point or an exponent.
  EXPECT_EQ(crystals[0]["crystal_hz"].text, "2");
  EXPECT_EQ(crystals[1]["crystal_hz"].text, "1");
  // Row 1 is the typed crystal.
  EXPECT_TRUE(crystals[1]["typed"].as_boolean());
  EXPECT_TRUE(crystals[1]["worst_ppm"].is_null());
  EXPECT_TRUE(crystals[1]["mean_ppm"].is_null());
  EXPECT_EQ(crystals[1]["worst_value"].string(), "low");
  EXPECT_EQ(crystals[2]["crystal_hz"].text, "40000000");
  // The fault's number and position are written as plain integers.
  EXPECT_EQ(crystals[2]["fault"]["number"].text, "6");
  EXPECT_EQ(crystals[2]["fault"]["position"].text, "270");
  EXPECT_EQ(crystals[2]["fault"]["message"].string(), "Error 6  at pgm-ctr: 270");
}

// Counts as any record may hold them: each note names its part, its item as
// written and its problem.
TEST(JsonDocumentTest, NotesNameThePartTheItemAndTheProblem) {
  // Thirteen entries and ten count lines fill two bands; only band 1's first five lines carry odd
  // counts.
  RunRecord record;
  for (int i = 0; i < 13; ++i) record.entries.push_back({"1", 1});
  record.count_lines = {{1, 256}, {-300, 5}, {1e20F, 0}, {0.5F, 255}, {622, 3},
                        {1, 1},   {1, 1},    {1, 1},     {1, 1},      {1, 1}};
  // json_document is called directly on the record, with no run and no request.
  const JsonValue rows = read_json(json_document(record))["report"];
  const struct {
    std::size_t row;
    std::string_view part;
    std::string_view item;
    std::string_view problem;
  } notes[] = {
      {0, "low_part", "256", "remainder_256"},
      {1, "high_part", "-300", "below_minus_128"},
      {2, "high_part", "1.000000020040877E+020", "e_notation"},
      {3, "high_part", ".5", "point"},
      {4, "step_count", "622", "above_255"},
  };
  for (const auto& note : notes) {
    // Rows 0 to 3 take their notes from the first count line of each pair, and row 4 from the step
    // count 622 on the fifth line.
    const JsonValue& row_notes = rows[note.row]["notes"];
    ASSERT_EQ(row_notes.size(), 1U) << note.row;
    EXPECT_EQ(row_notes[0].names(), (std::vector<std::string>{"part", "item", "problem"}));
    EXPECT_EQ(row_notes[0]["part"].string(), note.part);
    EXPECT_EQ(row_notes[0]["item"].string(), note.item);
    EXPECT_EQ(row_notes[0]["problem"].string(), note.problem);
  }
  // Row 5 takes the fifth line's second count, 3, which is in byte range, so it has no notes.
  EXPECT_EQ(rows[5]["notes"].size(), 0U);
}

}  // namespace
}  // namespace counttab::report
