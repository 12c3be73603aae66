#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "json_reader.hpp"
#include "listing_example.hpp"
#include "program_runs.hpp"

namespace counttab::testing {
namespace {

constexpr std::string_view kReportHeading = "counttab report: what the counts in P1 stand for\n";
constexpr std::string_view kTableHeading =
    "counttab crystals: each crystal ranked by the largest error of its counts\n";

// A piped run of counttab with these arguments, in a directory of its own.
PipedResult counttab_run(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& values,
                         const ScratchDirectory& directory = ScratchDirectory()) {
  auto argv = counttab_in(directory);
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return run_piped(argv, input_lines(values));
}

// What follows the dialogue of a run without options with the same values.
std::string after_dialogue(const PipedResult& run, const std::vector<std::string>& values) {
  const PipedResult plain = counttab_run({}, values);
  EXPECT_TRUE(run.out.starts_with(plain.out)) << run.out;
  return run.out.substr(std::min(plain.out.size(), run.out.size()));
}

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::istringstream stream{std::string(text)};
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream stream{std::string(text)};
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// --- A line of text against a row of the document ---

// A figure of a text cell: "none" for null, else the document's number to
// the text's rounding: ten significant digits, or for an error in ppm one
// decimal (four significant digits with an exponent from 10^9 up).
struct Figure {
  std::optional<double> value;
  bool ppm = false;
};

using Cell = std::variant<std::string, Figure>;

void add_words(std::vector<Cell>& cells, std::string_view text) {
  for (std::string& word : words_of(text)) cells.emplace_back(std::move(word));
}

std::optional<double> number_or_none(const JsonValue& value) {
  if (value.is_null()) return std::nullopt;
  return value.as_number();
}

bool figure_matches(const std::string& word, const Figure& figure) {
  if (!figure.value) return word == "none";
  if (word == "none") return false;
  const double shown = std::strtod(word.c_str(), nullptr);
  const double magnitude = std::fabs(*figure.value);
  // Half a unit of the last digit shown, and a little for the reading.
  double tolerance = magnitude * 5.0001e-10;
  if (figure.ppm) tolerance = magnitude < 1e9 ? 0.050001 : magnitude * 5.0001e-4;
  return std::fabs(shown - *figure.value) <= tolerance;
}

// The line's words are the cells' words, figures within their rounding.
void expect_line_is(const std::string& line, const std::vector<Cell>& cells) {
  const std::vector<std::string> words = words_of(line);
  ASSERT_EQ(words.size(), cells.size()) << line;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (const auto* word = std::get_if<std::string>(&cells[i])) {
      EXPECT_EQ(words[i], *word) << line;
    } else {
      const Figure& figure = std::get<Figure>(cells[i]);
      EXPECT_TRUE(figure_matches(words[i], figure))
          << line << ": " << words[i] << " for " << figure.value.value_or(NAN);
    }
  }
}

// "low_lo" as the texts write it.
std::string text_name(const std::string& identifier) {
  std::string name = identifier;
  for (char& c : name) c = c == '_' ? ' ' : c;
  return name;
}

// The report's words for a problem of the document.
const std::map<std::string, std::string> problem_words{
    {"remainder_256", "is not a byte (remainder rounded up, nothing carried)"},
    {"above_255", "is above 255"},
    {"below_minus_128", "is below -128"},
    {"e_notation", "is in E-notation, not a whole number in plain digits"},
    {"point", "has a point, not a whole number in plain digits"},
};

// A report's row lines, each with the note lines below it.
struct TextRow {
  std::string line;
  std::vector<std::string> notes;
};

std::vector<TextRow> report_text_rows(const std::string& report) {
  static const std::regex row_pattern(R"(^ *\d+  (low lo|low hi|high lo|high hi|low|high)  .*)");
  std::vector<TextRow> rows;
  for (const std::string& line : lines_of(report)) {
    if (std::regex_match(line, row_pattern)) {
      rows.push_back({line, {}});
    } else if (line.starts_with("      note: ") && !rows.empty()) {
      rows.back().notes.push_back(line.substr(12));
    }
  }
  return rows;
}

// The report text's row from the document's: every cell, every note.
void expect_report_row(const TextRow& text, const JsonValue& row) {
  std::vector<Cell> cells{row["line"].text};
  add_words(cells, text_name(row["value"].string()));
  if (row["typed"].string().empty()) {
    cells.emplace_back("(empty)");
  } else {
    add_words(cells, row["typed"].string());
  }
  // The stored single as the report shows it, to the digit.
  cells.emplace_back(row["stored"].text);
  std::string items;
  for (std::size_t i = 0; i < row["items"].size(); ++i) {
    items += (i > 0 ? "," : "") + row["items"][i].string();
  }
  add_words(cells, items);
  if (!row["whole_count"].is_null()) cells.emplace_back(Figure{row["whole_count"].as_number()});
  cells.emplace_back(Figure{number_or_none(row["frequency_hz"])});
  cells.emplace_back(Figure{number_or_none(row["error_ppm"]), true});
  expect_line_is(text.line, cells);

  ASSERT_EQ(text.notes.size(), row["notes"].size()) << text.line;
  for (std::size_t i = 0; i < text.notes.size(); ++i) {
    const JsonValue& note = row["notes"][i];
    EXPECT_EQ(text.notes[i], text_name(note["part"].string()) + " " + note["item"].string() + " " +
                                 problem_words.at(note["problem"].string()));
  }
}

// The table text's line from the document's row.
void expect_crystal_row(const std::string& line, const JsonValue& row) {
  std::vector<Cell> cells{row["crystal_hz"].text};
  if (!row["fault"].is_null()) {
    cells.emplace_back("fault");
    cells.emplace_back(row["fault"]["number"].text + ":");
    add_words(cells, row["fault"]["message"].string());
    EXPECT_EQ(
        row["fault"]["message"].string(),
        "Error " + row["fault"]["number"].text + "  at pgm-ctr: " + row["fault"]["position"].text);
    for (const char* figure : {"worst_ppm", "worst_line", "worst_value", "mean_ppm", "notes"}) {
      EXPECT_TRUE(row[figure].is_null()) << line << ": " << figure;
    }
  } else {
    cells.emplace_back(Figure{number_or_none(row["worst_ppm"]), true});
    cells.emplace_back(row["worst_line"].text);
    add_words(cells, text_name(row["worst_value"].string()));
    cells.emplace_back(Figure{number_or_none(row["mean_ppm"]), true});
    cells.emplace_back(row["notes"].text);
  }
  if (row["typed"].as_boolean()) cells.emplace_back("typed");
  expect_line_is(line, cells);
}

// --- The runs ---

std::vector<std::string> example_with_quote_and_no_frequency() {
  auto values = example_values();
  values[1] = R"(1E3 "Hz" \)";
  values[5] = "-500";
  return values;
}

// In stream mode the document follows the dialogue on standard output, in
// place of the texts: its first line is "{" alone, its last "}". --report
// beside --json changes nothing.
TEST(ProgramJsonTest, TheDocumentFollowsTheDialogueInPlaceOfTheTexts) {
  ScratchDirectory directory;
  const PipedResult run = counttab_run({"--json"}, example_values(), directory);
  EXPECT_EQ(exit_status(run.status), 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(directory.read("P1"), example_listing(14));
  const std::string document = after_dialogue(run, example_values());
  EXPECT_TRUE(document.starts_with("{\n")) << document;
  EXPECT_TRUE(document.ends_with("\n}\n")) << document;
  const JsonValue json = read_json(document);
  EXPECT_EQ(json.names(), (std::vector<std::string>{"version", "values", "p1", "report"}));
  EXPECT_EQ(json["version"].string(), COUNTTAB_VERSION);
  EXPECT_EQ(run.out.find(kReportHeading), std::string::npos);

  const PipedResult both = counttab_run({"--report", "--json"}, example_values());
  EXPECT_EQ(exit_status(both.status), 0) << both.err;
  EXPECT_EQ(both.out, run.out);
}

// The values, every row and every note are those of the report text of a
// run typed the same; P1's lines are its bytes.
TEST(ProgramJsonTest, TheRowsAreTheReportsAndTheLinesAreP1s) {
  std::vector<std::string> ones(13, "1");
  ones[0] = "6140";  // every low part 256: a note in every band limit's row
  for (const auto& values : {example_with_quote_and_no_frequency(), ones}) {
    SCOPED_TRACE(values[0]);
    ScratchDirectory directory;
    const PipedResult run = counttab_run({"--json"}, values, directory);
    ASSERT_EQ(exit_status(run.status), 0) << run.err;
    const JsonValue json = read_json(after_dialogue(run, values));
    const PipedResult reported = counttab_run({"--report"}, values);
    const std::string report = after_dialogue(reported, values);

    const JsonValue& entered = json["values"];
    ASSERT_EQ(entered.size(), 13U);
    // As typed: these values have no blanks around them to be left out.
    for (std::size_t i = 0; i < values.size(); ++i) {
      EXPECT_EQ(entered[i]["typed"].string(), values[i]);
    }
    EXPECT_EQ(entered[0]["name"].string(), "crystal");
    EXPECT_NE(report.find("\ncrystal: typed " + entered[0]["typed"].string() + ", stored " +
                          entered[0]["stored"].text + " Hz\n"),
              std::string::npos)
        << report;

    const std::vector<TextRow> rows = report_text_rows(report);
    const JsonValue& json_rows = json["report"];
    ASSERT_EQ(rows.size(), 12U) << report;
    ASSERT_EQ(json_rows.size(), 12U);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      expect_report_row(rows[i], json_rows[i]);
      // Each row's value is the value entered in its place.
      const JsonValue& value = entered[1 + i];
      EXPECT_EQ(value["name"].string(),
                "band" + json_rows[i]["band"].text + "." + json_rows[i]["value"].string());
      EXPECT_EQ(value["typed"].string(), json_rows[i]["typed"].string());
      EXPECT_EQ(value["stored"].text, json_rows[i]["stored"].text);
    }

    std::string listing;
    for (std::size_t i = 0; i < json["p1"].size(); ++i) {
      const JsonValue& line = json["p1"][i];
      EXPECT_EQ(line["line"].text, std::to_string(i + 1));
      std::string items;
      for (std::size_t item = 0; item < line["items"].size(); ++item) {
        items += (item > 0 ? "," : "") + line["items"][item].string();
      }
      EXPECT_EQ(line["text"].string(), "         db     " + items);
      listing += line["text"].string() + "\r\n";
    }
    EXPECT_EQ(json["p1"].size(), 14U);
    EXPECT_EQ(directory.read("P1"), listing);
  }
}

// Row by row in the table's order, the crystal table text of a run typed the
// same: the standard crystals, and a list with a fault and a crystal whose
// counts give no frequency.
TEST(ProgramJsonTest, TheCrystalRowsAreTheTablesInItsOrder) {
  const std::vector<std::string> tiny{"1",     "1e-37", "0.001", "0.001", "0.001", "0.008", "0.008",
                                      "0.001", "0.001", "0.001", "0.001", "0.001", "0.001"};
  const struct {
    std::vector<std::string> values;
    std::string list;  // empty: the standard crystals
    std::size_t rows;
  } cases[] = {
      {example_values(), "", 36},
      {tiny, "40000000\n2\n", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.values[0]);
    ScratchDirectory directory;
    directory.write("list.txt", c.list);
    const std::string option = c.list.empty() ? "--crystals" : "--crystals=list.txt";
    const PipedResult run = counttab_run({"--json", option}, c.values, directory);
    ASSERT_EQ(exit_status(run.status), 0) << run.err;
    const JsonValue json = read_json(after_dialogue(run, c.values));
    EXPECT_EQ(json.names(),
              (std::vector<std::string>{"version", "values", "p1", "report", "crystals"}));
    const PipedResult table_run = counttab_run({option}, c.values, directory);
    const std::string table = after_dialogue(table_run, c.values);
    ASSERT_TRUE(table.starts_with(kTableHeading)) << table;
    const std::vector<std::string> lines = lines_of(table);
    // The heading's three lines, an empty line and the columns' names first.
    ASSERT_EQ(lines.size(), 5 + c.rows) << table;
    const JsonValue& rows = json["crystals"];
    ASSERT_EQ(rows.size(), c.rows);
    for (std::size_t i = 0; i < c.rows; ++i) expect_crystal_row(lines[5 + i], rows[i]);
  }
}

// No document after a fault, with or without the table: the output and the
// status of a run without options.
TEST(ProgramJsonTest, AFaultWritesNoDocument) {
  auto values = example_values();
  values[4] = "0";
  const PipedResult plain = counttab_run({}, values);
  for (const auto& arguments :
       {std::vector<std::string>{"--json"}, std::vector<std::string>{"--json", "--crystals"}}) {
    ScratchDirectory directory;
    const PipedResult run = counttab_run(arguments, values, directory);
    EXPECT_EQ(exit_status(run.status), 11);
    EXPECT_EQ(run.out, plain.out);
    EXPECT_EQ(directory.read("P1"), example_listing(3));
  }
}

// `counttab --json > run.json` at a terminal: the dialogue on the screen, the
// file the document alone, as a run behind pipes gives it.
TEST(ProgramJsonTest, RedirectedAtATerminalTheFileIsTheDocumentAlone) {
  const PipedResult piped = counttab_run({"--json", "--crystals"}, example_values());
  ScratchDirectory directory;
  PtyHarness run(
      counttab_in(directory, {"/bin/sh", "-c", "exec \"$0\" --json --crystals > run.json"}));
  ASSERT_TRUE(answer_entries(run, example_values(), 13)) << run.screen_dump();
  expect_terminal_run_ended(run, 0, directory, example_listing(14));
  expect_dialogue_on_screen(run, example_values());
  EXPECT_EQ(run.line_text(16), "");
  const auto document = directory.read("run.json");
  ASSERT_TRUE(document.has_value());
  EXPECT_NO_THROW(read_json(*document));
  EXPECT_EQ(*document, after_dialogue(piped, example_values()));
}

}  // namespace
}  // namespace counttab::testing
