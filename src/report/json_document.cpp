/*
 * Builds the run's JSON document by walking a RunRecord through a JsonWriter: the entered values,
 * P1's lines split into items, the rows that make_report derives and, when given, the crystal
 * table's rows. Each write_ helper writes exactly one value, opening and closing its own object or
 * array, so a caller only has to set a name before calling it. Layout::kLines puts the outer
 * object and the long arrays one element to a line, while the objects inside them stay on one
 * line. json_document owns the string and adds the final newline; write_json_document embeds the
 * same value in a larger document.
 */
#include "report/json_document.hpp"

#include <algorithm>
#include <string_view>
#include <variant>

#include "report/json_writer.hpp"
#include "report/listing_rows.hpp"
#include "report/report_rows.hpp"

namespace counttab::report {
namespace {

using Layout = JsonWriter::Layout;

// A name of the report's ("low lo", "high part") as a JSON identifier.
std::string identifier(std::string_view name) {
  // Only blanks change, each into an underscore: "low lo" becomes "low_lo" and "high part" becomes
  // "high_part".
  std::string text(name);
  std::replace(text.begin(), text.end(), ' ', '_');
  return text;
}

// Gives each ByteProblem its JSON name; the empty string after the switch is reached only for a
// value outside the five enumerators.
std::string_view problem_identifier(ByteProblem problem) {
  switch (problem) {
    case ByteProblem::kRemainder256:
      return "remainder_256";
    case ByteProblem::kAbove255:
      return "above_255";
    case ByteProblem::kBelowMinus128:
      return "below_minus_128";
    case ByteProblem::kENotation:
      return "e_notation";
    case ByteProblem::kPoint:
      return "point";
  }
  return "";
}

// One entry as an object: its name, the text as typed, and the float as stored, which single
// writes as its exact decimal or as null when it is not finite.
void write_value(JsonWriter& json, const std::string& name, const EnteredValue& value) {
  json.begin_object();
  json.name("name");
  json.string(name);
  json.name("typed");
  json.string(value.typed);
  json.name("stored");
  json.single(value.stored);
  json.end_object();
}

// The name of the record's entry `index`: "crystal", then "band1.low_lo" and
// so on, each band's six values in the order asked.
std::string entry_name(std::size_t index) {
  // Index 0 is always the crystal; the rest count in groups of kValuesPerBand (6): index 1 gives
  // band 0, place 0, "band1.low_lo", index 7 gives "band2.low_lo", and index 12 gives
  // "band2.high".
  if (index == 0) return "crystal";
  const std::size_t band = (index - 1) / kValuesPerBand;
  const std::size_t place = (index - 1) % kValuesPerBand;
  return "band" + std::to_string(band + 1) + "." + identifier(row_value_name(place));
}

// One object per entry, in the record's order, however many entries the record holds.
void write_values(JsonWriter& json, const RunRecord& record) {
  json.begin_array(Layout::kLines);
  for (std::size_t i = 0; i < record.entries.size(); ++i) {
    write_value(json, entry_name(i), record.entries[i]);
  }
  json.end_array();
}

// Any range whose elements string accepts: the listing's string_view items and the report rows'
// std::string items both come through here.
template <typename Items>
void write_items(JsonWriter& json, const Items& items) {
  json.begin_array();
  for (const auto& item : items) json.string(item);
  json.end_array();
}

// The listing rows are views into `record`, which outlives this loop.
void write_listing(JsonWriter& json, const RunRecord& record) {
  json.begin_array(Layout::kLines);
  for (const ListingRow& row : listing_rows(record)) {
    json.begin_object();
    json.name("line");
    json.integer(row.line);
    json.name("text");
    json.string(row.text);
    json.name("items");
    write_items(json, row.items);
    json.end_object();
  }
  json.end_array();
}

void write_note(JsonWriter& json, const ByteNote& note) {
  json.begin_object();
  json.name("part");
  json.string(identifier(note.part));
  json.name("item");
  json.string(note.item);
  json.name("problem");
  json.string(problem_identifier(note.problem));
  json.end_object();
}

// Absent or non-finite figures come out as null through number; notes is always an array, empty
// when the row has none.
void write_report_row(JsonWriter& json, int band, const ReportRow& row) {
  json.begin_object();
  json.name("band");
  json.integer(band);
  json.name("line");
  json.integer(row.listing_line);
  json.name("value");
  json.string(identifier(row.value_name));
  json.name("typed");
  json.string(row.value.typed);
  json.name("stored");
  json.single(row.value.stored);
  json.name("items");
  write_items(json, row.listing_items);
  json.name("whole_count");
  json.number(row.whole_count);
  json.name("frequency_hz");
  json.number(row.frequency_hz);
  json.name("error_ppm");
  json.number(row.error_ppm);
  json.name("notes");
  json.begin_array();
  for (const ByteNote& note : row.notes) write_note(json, note);
  json.end_array();
  json.end_object();
}

// The sections are flattened into one array, and each row carries its band number, so the band
// boundaries survive without nesting.
void write_report(JsonWriter& json, const RunRecord& record) {
  json.begin_array(Layout::kLines);
  for (const ReportSection& section : make_report(record).sections) {
    for (const ReportRow& row : section.rows) write_report_row(json, section.band, row);
  }
  json.end_array();
}

// A fault row has no figures: they are null, and its fault is not.
void write_crystal_row(JsonWriter& json, const CrystalRow& row) {
  // When the outcome holds figures, every figure member is written from them; otherwise each
  // figure member is null, and fault is an object only when the outcome holds a CrystalFault.
  const auto* figures = std::get_if<CrystalFigures>(&row.outcome);
  const auto* fault = std::get_if<CrystalFault>(&row.outcome);
  json.begin_object();
  json.name("crystal_hz");
  json.single(row.crystal_hz);
  json.name("typed");
  json.boolean(row.typed);
  json.name("worst_ppm");
  json.number(figures ? figures->worst_ppm : std::nullopt);
  json.name("worst_line");
  figures ? json.integer(figures->worst_line) : json.null();
  json.name("worst_value");
  figures ? json.string(identifier(figures->worst_value)) : json.null();
  json.name("mean_ppm");
  json.number(figures ? figures->mean_ppm : std::nullopt);
  json.name("notes");
  // The count is cast because integer takes a std::int64_t.
  figures ? json.integer(static_cast<std::int64_t>(figures->notes)) : json.null();
  json.name("fault");
  if (fault) {
    json.begin_object();
    write_fault_members(json, fault->fault, fault->position, fault->message);
    json.end_object();
  } else {
    json.null();
  }
  json.end_object();
}

}  // namespace

// Writes three members but opens no object, so the caller must have an object open, with no name
// waiting for its value.
void write_fault_members(JsonWriter& json, std::uint16_t number, numeric::ProgramPosition position,
                         std::string_view message) {
  json.name("number");
  json.integer(number);
  json.name("position");
  json.integer(static_cast<std::uint32_t>(position));
  json.name("message");
  json.string(message);
}

// The members keep a fixed order: version, values, p1, report, then crystals; crystals is left out
// entirely when no span is given, whereas an empty span gives an empty array.
void write_json_document(JsonWriter& json, const RunRecord& record,
                         std::optional<std::span<const RankedRow>> crystals) {
  json.begin_object(Layout::kLines);
  json.name("version");
  json.string(COUNTTAB_VERSION);
  json.name("values");
  write_values(json, record);
  json.name("p1");
  write_listing(json, record);
  json.name("report");
  write_report(json, record);
  if (crystals) {
    json.name("crystals");
    json.begin_array(Layout::kLines);
    // Made whole one at a time, as the table's text does, so that a long list stays small.
    for (const RankedRow& row : *crystals) write_crystal_row(json, row.whole());
    json.end_array();
  }
  json.end_object();
}

std::string json_document(const RunRecord& record,
                          std::optional<std::span<const RankedRow>> crystals) {
  std::string text;
  JsonWriter json(text);
  write_json_document(json, record, crystals);
  // The newline follows the closing brace here and not in write_json_document, so that an embedded
  // document does not carry one.
  text += '\n';
  return text;
}

}  // namespace counttab::report
